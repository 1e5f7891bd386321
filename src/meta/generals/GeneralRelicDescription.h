#pragma once
#include "platform/Component.h"

class Relic;
namespace engine {
class UIImage;
class UIText;
}  // namespace engine

// One starting relic of the selected general: its icon always, its texts only once the general is unlocked.
class GeneralRelicDescription : public engine::Component {
public:
    engine::UIImage* icon = nullptr;
    engine::UIText* relicText = nullptr;
    engine::UIText* relicSubtext = nullptr;

    // Null hides the row (a general with fewer relics than rows).
    void SetRelic(const Relic* relic, bool isUnlocked);
};
