/*
 * Builds one shop offer and switches its parts between unselected, selected, too expensive and
 * sold out. Taps on the card or the buy button are passed to ShopSceneManager, which calls back
 * into SetBuyButtonVisible, SetSoldOut and PriceCheck. An offer is filled by SetItem before
 * PriceCheck, since the check compares against the stored price. Being sold out is final: soldOut_
 * is set in one place and not cleared.
 */
#include "presentation/shop/ShopItem.h"

#include "platform/GameObject.h"
#include "platform/UI.h"
#include "presentation/hud/RewardCard.h"
#include "presentation/hud/UiKit.h"
#include "presentation/shop/ShopSceneManager.h"
#include "presentation/shop/ShopTexts.h"

namespace {
constexpr float PRICE_Y = -318;
constexpr float BUY_Y = -415;
constexpr engine::Vector2 BUY_SIZE{260, 122};
constexpr engine::Vector2 STAMP_SIZE{380, 150};
}  // namespace

ShopItem* ShopItem::Build(engine::Transform* parent, int index, engine::Vector2 pos) {
    engine::GameObject* obj = uikit::MakeObject("ShopItem" + std::to_string(index + 1), parent, pos);
    auto* item = obj->AddComponent<ShopItem>();
    item->index = index;
    RewardCard* card = RewardCard::Build(&obj->transform(), "RewardCard", {0, 0});
    item->rewardCard = card;
    // The handlers hold a checked reference to the item and not a bare pointer, and do nothing
    // once it no longer resolves.
    engine::Ref<ShopItem> self(item);
    card->button->onClick = [self] {
        if (self) self->OnRelicClic();
    };
    engine::UIText* price = uikit::MakeText(&obj->transform(), "Price", "", {0, PRICE_Y}, {400, 60}, 44);
    price->outlineColor = uikit::INK;
    price->color = uikit::PAPER_LIGHT;
    item->text = price;
    engine::UIButton* buy = uikit::MakeButton(&obj->transform(), "BuyButton", "UI/kit/button", {0, BUY_Y}, BUY_SIZE,
                                              uikit::KIT_SLICE);
    engine::UIText* label = uikit::MakeText(&buy->transform(), "Label", ShopTexts::Get("buy"), {0, 4},
                                            {BUY_SIZE.x - 30, 60}, 44);
    label->outlineColor = uikit::INK;
    buy->onClick = [self] {
        if (self) self->OnBuy();
    };
    item->buyButton = buy;
    engine::UIImage* stamp = uikit::MakeImage(&obj->transform(), "SoldOut", "UI/kit/sold-out", {0, -40}, STAMP_SIZE);
    engine::UIText* stampText = uikit::MakeText(&stamp->transform(), "Label", ShopTexts::Get("soldOut"), {0, 0},
                                                {STAMP_SIZE.x - 60, 80}, 48);
    stampText->wrap = false;
    stampText->color = uikit::PAPER_LIGHT;
    stampText->outlineColor = uikit::INK;
    item->soldOut = stamp->gameObject();
    stamp->gameObject()->SetActive(false);
    return item;
}

void ShopItem::SetItem(int newPrice, const Reward& r) {
    price = newPrice;
    reward = r;
    // The sprite tag in the text puts the money icon right after the number.
    if (text) text->text = std::to_string(price) + "<sprite name=\"money-icon\"/>";
    if (rewardCard) rewardCard->SetReward(r);
}

void ShopItem::SetBuyButtonVisible(bool value) {
    // A sold-out offer stays without its buy button even when asked to show it.
    if (soldOut_) value = false;
    if (buyButton) buyButton->gameObject()->SetActive(value);
    if (rewardCard) {
        rewardCard->SetImageAlpha(value ? 1.0f : HIDDEN_CARD_ALPHA);
        // The card takes taps only while its buy button is hidden: the selected card needs no
        // second selection, and a sold one allows none.
        if (rewardCard->button) rewardCard->button->interactable = !value && !soldOut_;
    }
}

void ShopItem::SetSoldOut() {
    // soldOut_ is the state that the other methods test; soldOut is the stamp object shown for it.
    soldOut_ = true;
    if (soldOut) soldOut->SetActive(true);
    if (buyButton) buyButton->gameObject()->SetActive(false);
    if (rewardCard) rewardCard->gameObject()->SetActive(false);
    if (text) text->gameObject()->SetActive(false);
}

void ShopItem::PriceCheck(int credits) {
    // Credits equal to the price are enough: with a price of 50, 50 credits leave the button
    // usable and 49 disable it.
    if (credits >= price || soldOut_) return;
    // Credits only go down in the shop: nothing turns this back.
    if (buyButton) buyButton->interactable = false;
    if (text) text->color = TOO_EXPENSIVE;
}

void ShopItem::OnBuy() {
    // Repeats the button's own state as a guard, so a call that does not come from a tap cannot
    // buy an offer PriceCheck has disabled.
    if (soldOut_ || !buyButton || !buyButton->interactable) return;
    if (ShopSceneManager::instance) ShopSceneManager::instance->Buy(*this);
}

void ShopItem::OnRelicClic() {
    if (soldOut_) return;
    if (ShopSceneManager::instance) ShopSceneManager::instance->SelectShopItem(*this);
}
