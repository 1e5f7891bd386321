#pragma once

namespace engine {
class Transform;
}
class DialogueManager;

// Builds the commander's dialogue box on an interface layer: the box along the bottom of the screen with the
// commander's portrait in its monitor, the typed text and the tap marker, over a see-through cover that
// keeps taps off the rest of the interface while it is open. Closed until shown.
DialogueManager* BuildDialogueBox(engine::Transform* canvas);
