#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class UIText;
}

// The battle scene's squad size display: the cost of the placed units against the squad capacity, red while
// the battle may not start. Reads the run state at every fixed step and beats when a number changes.
class SquadSizeIndicator : public engine::Component {
public:
    SquadSizeIndicator() { MarkPresentationOnly(); }
    static constexpr engine::Color disabled{1.0f, 0.196f, 0.196f, 1.0f};
    static constexpr engine::Color active{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr const char* BEAT_TRIGGER = "beat";

    int currentSquadSize = 0;
    int currentMaxSquadSize = 0;
    engine::Ref<engine::UIText> squadSizeText;
    engine::Ref<engine::UIText> maxSquadSizeText;

    void Start() override;
    void FixedUpdate() override;

    // True without a battle controller in the scene; else whether the squad fits: above 0, within capacity.
    static bool CanStartBattle();
    // A whole number with thousands separators: 1234567 -> "1,234,567".
    static std::string FormatNumber(int32_t value);
    int GetBeatCount() const;

private:
    void Beat();
    void Colour();
};
