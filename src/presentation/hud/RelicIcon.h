#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class UIImage;
}
class Relic;
class RelicList;

// One icon of the relic bar: a relic, or an empty place.
class RelicIcon : public engine::Component {
public:
    static constexpr const char* VOID_ICON = "UI/void-icon";
    static constexpr const char* PULSE_TRIGGER = "Pulse";
    static constexpr float OUTLINE_WIDTH = 3.0f;

    const Relic* relic = nullptr;
    engine::Ref<RelicList> parent;
    engine::Ref<engine::UIImage> image;  // the image on the icon's object when not set

    void Awake() override;

    void SetRelic(const Relic* r);
    void SetParent(RelicList* bar);
    // A tap: selects the relic on the bar, unless the icon is empty, a dialogue is open or the battle is over.
    void OnClick();
    void SetOutline();
    void ResetOutline();
    float GetOutlineWidth() const;
    void TriggerPulse();

private:
    engine::UIImage* Image();
};
