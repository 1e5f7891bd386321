#pragma once
#include "campaign/rewards/Reward.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
class Transform;
class UIButton;
class UIText;
}  // namespace engine
class RewardCard;

// One offer on the shop screen: the reward card (tapping it selects the offer), the price under it, the buy
// button shown for the selected offer, and the sold-out stamp.
class ShopItem : public engine::Component {
public:
    static constexpr engine::Color TOO_EXPENSIVE{1.0f, 0.196f, 0.196f, 1.0f};
    static constexpr float HIDDEN_CARD_ALPHA = 0.85f;

    int index = 0;
    int price = 0;
    Reward reward;
    engine::Ref<engine::UIText> text;
    engine::Ref<engine::UIButton> buyButton;
    engine::Ref<engine::GameObject> soldOut;
    engine::Ref<RewardCard> rewardCard;

    // An offer with all its parts, at `pos` under `parent`.
    static ShopItem* Build(engine::Transform* parent, int index, engine::Vector2 pos);

    void SetItem(int price, const Reward& reward);
    void SetBuyButtonVisible(bool value);
    void SetSoldOut();
    bool IsSoldOut() const { return soldOut_; }
    // The buy button is unusable and the price red while the credits fall short of the price.
    void PriceCheck(int credits);
    // The buy button; the shop decides whether the purchase happens.
    void OnBuy();
    // The card.
    void OnRelicClic();

private:
    bool soldOut_ = false;
};
