/*
 * Runs the shop screen: opens the visit, builds the offers, and handles selecting, buying and
 * leaving. Start opens the visit first because Build needs its shop type and ShowOffers its
 * offers. A tap or key goes through a ShopItem to SelectShopItem or Buy; Buy lets the visit decide
 * and then updates the item, the message and the money. leaving_ closes all of these paths once
 * the player leaves.
 */
#include "presentation/shop/ShopSceneManager.h"

#include <exception>

#include "campaign/PlayerRunData.h"
#include "campaign/RunFlow.h"
#include "meta/menu/SettingsDialogView.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/SoundManager.h"
#include "presentation/hud/RewardCard.h"
#include "presentation/hud/UiKit.h"
#include "presentation/hud/NumberFormat.h"
#include "presentation/hud/RunCounters.h"
#include "presentation/shop/ShopItem.h"
#include "presentation/shop/ShopTexts.h"

using engine::Vector2;

ShopSceneManager* ShopSceneManager::instance = nullptr;

namespace {
constexpr float CARD_STEP = RewardCard::SIZE.x + 60;
constexpr float CARDS_Y = 20;
constexpr Vector2 LEAVE_SIZE{260, 122};
constexpr Vector2 LEAVE_POS{800, -440};

// The name the card shows (the unit's or the relic's).
std::string NameOf(const ShopItem& item) {
    // Reads the name from the card's title text, so the card must have been filled by SetItem
    // before.
    const RewardCard* card = item.rewardCard.Get();
    return card && card->title ? card->title->text : std::string();
}
}  // namespace

void ShopSceneManager::Awake() {
    // Only one live manager is kept: a later one destroys its own object, while a dead or
    // destroyed instance is replaced.
    if (instance && instance != this && instance->IsAlive() && !instance->gameObject()->IsDestroyed()) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

void ShopSceneManager::OnDestroy() {
    // A duplicate on its way out must not clear the pointer to the manager that stays.
    if (instance == this) instance = nullptr;
}

void ShopSceneManager::Start() {
    if (instance != this) return;
    PlayerRunData::SetActiveScene(SCENE_NAME);
    try {
        visit_ = ShopVisit::Open();
    } catch (const std::exception& e) {
        // Broken reward data: an empty shop the player can still leave.
        engine::Log::Error(std::string("Shop offers not drawn: ") + e.what());
        ShopVisit empty;
        empty.day = PlayerRunData::GetDay();
        empty.shopType = ShopCandidates::ReadShopType();
        // ShowOffers indexes offers by item position, so even an empty visit needs OFFER_COUNT
        // entries.
        empty.offers.resize(ShopVisit::OFFER_COUNT);
        visit_ = empty;
    }
    Build();
    ShowOffers();
}

void ShopSceneManager::Update() {
    if (instance != this || leaving_) return;
    const engine::Key keys[] = {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3};
    // Stops at the shorter of the item list and the three number keys, so neither is read past its
    // end.
    for (size_t i = 0; i < shopItems.size() && i < 3; ++i) {
        ShopItem* item = shopItems[i].Get();
        // Goes through the same handler as a tap on the card, so a sold-out offer ignores its key
        // as well.
        if (item && engine::Input::GetKeyDown(keys[i])) item->OnRelicClic();
    }
    if (!engine::Input::GetKeyDown(engine::Key::Enter)) return;
    for (auto& ref : shopItems) {
        // The selected offer is the one showing its buy button.
        if (ref && ref->buyButton && ref->buyButton->gameObject()->activeSelf()) {
            // Clicks the button itself, so the purchase takes the same route as a tap. At most one
            // offer shows its button, hence the break.
            ref->buyButton->Click();
            break;
        }
    }
}

void ShopSceneManager::Build() {
    engine::GameObject* canvas = engine::Canvas::Main();
    if (!canvas) return;
    engine::Transform* root = &uikit::MakeObject("Shop", &canvas->transform(), {0, 0})->transform();
    uikit::MakeImage(root, "Backdrop", "", {0, 0}, {1920, 1080})->color = uikit::UI_DARK;
    // The counters return their money text, which OnBuy rewrites after a purchase.
    moneyText = RunCounters::Build(root).money;

    const std::string type = std::to_string(visit_->shopType);
    title = uikit::MakeText(root, "Title", ShopTexts::Get("title." + type), {0, 395}, {1200, 70}, 56);
    title->color = uikit::GOLD;
    title->outlineColor = uikit::INK;
    message = uikit::MakeText(root, "Message", ShopTexts::Get("hint." + type), {-120, -512}, {1400, 46}, 32);
    message->color = uikit::PAPER;
    message->bold = false;
    for (int i = 0; i < ShopVisit::OFFER_COUNT; ++i)
        shopItems.emplace_back(ShopItem::Build(root, i, {(static_cast<float>(i) - 1) * CARD_STEP, CARDS_Y}));

    leaveButton = uikit::MakeButton(root, "LeaveButton", "UI/kit/button", LEAVE_POS, LEAVE_SIZE, uikit::KIT_SLICE);
    auto* label = uikit::MakeText(&leaveButton->transform(), "Label", ShopTexts::Get("leave"), {0, 4},
                                  {LEAVE_SIZE.x - 30, 60}, 44);
    label->outlineColor = uikit::INK;
    engine::Ref<ShopSceneManager> self(this);
    leaveButton->onClick = [self] {
        if (self) self->OnLeave();
    };
    BuildSettingsButton(root);
    BuildSettingsDialog(root);
}

void ShopSceneManager::ShowOffers() {
    const int credits = PlayerRunData::GetMoney();
    bool anyOffer = false;
    for (size_t i = 0; i < shopItems.size(); ++i) {
        ShopItem* item = shopItems[i].Get();
        if (!item) continue;
        const ShopOffer& offer = visit_->offers[i];
        // An offer without a reward keeps its blank price text and a price of 0, which PriceCheck
        // can always meet with credits of 0 or more.
        if (offer.HasReward()) item->SetItem(offer.price, offer.reward);
        if (offer.soldOut) item->SetSoldOut();
        else anyOffer = true;
        // Comes after SetSoldOut because it reads the sold-out state to decide whether the card
        // takes taps. No offer starts selected.
        item->SetBuyButtonVisible(false);
        item->PriceCheck(credits);
    }
    if (!anyOffer && message) message->text = ShopTexts::Get("nothingLeft");
}

void ShopSceneManager::PlaySound(SoundManager::ID id) {
    if (auto* audio = gameObject()->GetComponent<engine::AudioSource>()) SoundManager::PlaySingle(audio, id, false);
}

void ShopSceneManager::SelectShopItem(ShopItem& selected) {
    if (leaving_) return;
    PlaySound(SoundManager::ID::BIP);
    // Hides every buy button before showing one, so a single offer is selected at a time and the
    // earlier card can be tapped again.
    for (auto& ref : shopItems)
        if (ref) ref->SetBuyButtonVisible(false);
    selected.SetBuyButtonVisible(true);
}

bool ShopSceneManager::Buy(ShopItem& item) {
    if (leaving_ || !visit_) return false;
    // The visit makes the decision. When it refuses, the item is left as it was and stays
    // selected; two of the refusals also tell the player why.
    const ShopVisit::BuyResult result = visit_->Buy(item.index);
    switch (result) {
        case ShopVisit::BuyResult::BOUGHT: break;
        case ShopVisit::BuyResult::SLOT_BAR_FULL:
            if (message) message->text = ShopTexts::Get("slotBarFull");
            return false;
        case ShopVisit::BuyResult::NOT_ENOUGH_CREDITS:
            if (message) message->text = ShopTexts::Get("notEnoughCredits");
            return false;
        case ShopVisit::BuyResult::SOLD_OUT: return false;
    }
    item.SetSoldOut();
    if (message) {
        std::string text = ShopTexts::Get("bought");
        // The 6 is the length of "{NAME}". Only its first occurrence is replaced, and a text
        // without it is shown unchanged.
        if (auto at = text.find("{NAME}"); at != std::string::npos) text.replace(at, 6, NameOf(item));
        message->text = text;
    }
    engine::Log::Info("Shop: offer " + std::to_string(item.index + 1) + " bought for " + std::to_string(item.price));
    // This is the manager's own OnBuy, the follow-up to a purchase, not the ShopItem method of
    // that name that asks for one.
    OnBuy();
    return true;
}

void ShopSceneManager::OnBuy() {
    PlaySound(SoundManager::ID::CHING);
    // Read again after the purchase. Every offer is then checked against the new balance, since
    // one that was affordable before may not be now.
    const int credits = PlayerRunData::GetMoney();
    if (moneyText) moneyText->text = FormatWholeNumber(credits);
    for (auto& ref : shopItems)
        if (ref) ref->PriceCheck(credits);
}

void ShopSceneManager::OnLeave() {
    if (leaving_) return;
    // Set first, so that further taps and keys are ignored while the scene changes and Leave runs
    // once.
    leaving_ = true;
    if (leaveButton) leaveButton->interactable = false;
    for (auto& ref : shopItems)
        if (ref && ref->buyButton) ref->buyButton->interactable = false;
    ShopVisit::Leave();
    RunFlow::ChangeScene(RunFlow::MAP_SCENE);
}
