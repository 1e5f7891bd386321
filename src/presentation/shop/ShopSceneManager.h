#pragma once
#include <optional>
#include <vector>

#include "campaign/shop/ShopCandidates.h"
#include "campaign/shop/ShopVisit.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "presentation/SoundManager.h"

namespace engine {
class GameObject;
class UIButton;
class UIText;
}  // namespace engine
class ShopItem;

// The controller of "ShopScene", the black market or the allied outpost: shows the visit's three offers,
// lets the player select one and buy it when the credits allow, and leaves to the next day on the map.
class ShopSceneManager : public engine::Component {
public:
    static ShopSceneManager* instance;
    static constexpr const char* SCENE_NAME = "ShopScene";
    static constexpr int SHOP_TYPE_RELICS = ShopCandidates::SHOP_TYPE_RELICS;
    static constexpr int SHOP_TYPE_UNITS = ShopCandidates::SHOP_TYPE_UNITS;

    std::vector<engine::Ref<ShopItem>> shopItems;
    engine::Ref<engine::UIButton> leaveButton;
    engine::Ref<engine::UIText> title;
    engine::Ref<engine::UIText> message;
    engine::Ref<engine::UIText> moneyText;

    void Awake() override;
    void Start() override;
    void Update() override;  // keys 1 to 3 select an offer, Enter buys the selected one
    void OnDestroy() override;

    void SelectShopItem(ShopItem& item);
    // Buys the item's offer through the visit; on a refusal the message says why and nothing changes.
    bool Buy(ShopItem& item);
    // After a purchase: the till rings and every offer checks its price against the credits left.
    void OnBuy();
    // The leave button: once.
    void OnLeave();
    bool IsLeaving() const { return leaving_; }
    const ShopVisit* Visit() const { return visit_ ? &*visit_ : nullptr; }

private:
    void Build();
    void ShowOffers();
    void PlaySound(SoundManager::ID id);

    std::optional<ShopVisit> visit_;
    bool leaving_ = false;
};
