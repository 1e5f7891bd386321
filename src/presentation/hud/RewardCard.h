#pragma once
#include <string>
#include <vector>

#include "battle/UnitDescription.h"
#include "campaign/rewards/Reward.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
class Transform;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

// The face of one reward card: kind, picture, title, description and a row of stat icons; an upgrade card
// also shows the old type, a unit costing more than one place its squad cost. Shared by every screen that
// offers rewards.
class RewardCard : public engine::Component {
public:
    static constexpr engine::Vector2 SIZE{440, 600};
    static constexpr engine::Color white{1, 1, 1, 1};
    static constexpr engine::Color green{0.616f, 0.945f, 0.388f, 1};
    static constexpr engine::Color red{0.991f, 0.541f, 0.588f, 1};

    Reward reward;
    engine::Ref<engine::UIImage> background;
    engine::Ref<engine::UIButton> button;
    engine::Ref<engine::UIText> title, type, description;
    engine::Ref<engine::UIImage> sprite;
    engine::Ref<engine::GameObject> upgradeWrapper;
    engine::Ref<engine::UIImage> upgradeSprite;
    engine::Ref<engine::GameObject> squadCost;
    engine::Ref<engine::UIText> squadCostText;
    engine::Ref<engine::GameObject> iconList;

    // A card with all its parts, at `pos` under `parent`.
    static RewardCard* Build(engine::Transform* parent, const std::string& name, engine::Vector2 pos);

    void SetReward(const Reward& r);
    void ShowInstructions();
    // Tints the card's own picture white with that alpha.
    void SetImageAlpha(float value);
    // Fades the whole card (its picture keeps its own alpha on top); taps pass through a faded-out card.
    void SetFade(float value);
    void AddIcon(const std::string& spritePath, const std::string& text, const engine::Color* textColour = nullptr);
    int IconCount() const;

    // The line under the cards that explains a reward.
    static std::string Explain(const Reward& r);
    // The picture of a resource ("MONEY" ...), the void icon for one without.
    static std::string PickupIcon(const std::string& pickup);

private:
    void ApplyAlpha();
    void ClearIcons();
    float imageAlpha_ = 1.0f;
    float fade_ = 1.0f;
    void AddUnitStats(UnitDescription::units type, const UnitDescription::units* comparedTo);
};
