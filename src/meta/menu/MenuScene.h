#pragma once

// The main menu scene "Menu": title, buttons, the new-game confirmation, settings and version.
void BuildMenuScene();
// Registers the builder under "Menu".
void RegisterMenuScene();
