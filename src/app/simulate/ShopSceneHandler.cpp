#include "app/simulate/ShopSceneHandler.h"

#include "app/simulate/SimRun.h"
#include "campaign/PlayerRunData.h"
#include "presentation/shop/ShopItem.h"
#include "presentation/shop/ShopSceneManager.h"

void ShopSceneHandler::Step(SimRun& run, float sinceOpened) {
    ShopSceneManager* shop = ShopSceneManager::instance;
    if (left_ || !shop || sinceOpened < SETTLE_SECONDS) return;
    if (!shopped_) {
        shopped_ = true;
        for (auto& ref : shop->shopItems) {
            ShopItem* item = ref.Get();
            if (!item || item->IsSoldOut() || item->price > PlayerRunData::GetMoney()) continue;
            // As a tap on the offer, then on its buy button; a refused purchase (a full bar) tries the next.
            shop->SelectShopItem(*item);
            const int price = item->price;
            if (shop->Buy(*item)) {
                run.Count(TALLY, price);
                break;
            }
        }
        run.NoteProgress();
        return;
    }
    shop->OnLeave();
    left_ = shop->IsLeaving();
    if (left_) run.NoteProgress();
}
