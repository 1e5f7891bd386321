/*
 * Ties scene names to makers of their handlers. A caller looks up the scene that opened and calls
 * the maker, so each visit gets its own handler and no flags carry over.
 */
#include "app/simulate/SceneHandler.h"

#include "app/simulate/BattleSceneHandler.h"
#include "app/simulate/ChoiceSceneHandler.h"
#include "app/simulate/MapSceneHandler.h"
#include "app/simulate/RunOverHandler.h"
#include "app/simulate/ShopSceneHandler.h"

namespace {
template <class Handler, class... Args>
std::function<std::unique_ptr<SceneHandler>()> Make(Args... args) {
    // Captures the arguments by copy, since the maker runs long after Make has returned.
    return [=] { return std::make_unique<Handler>(args...); };
}
}  // namespace

const SceneHandlerTable& SceneHandlers() {
    // Built on the first call and shared from then on.
    static const SceneHandlerTable table = {
        {"GameScene", Make<BattleSceneHandler>()},
        {"MapScene", Make<MapSceneHandler>()},
        {"ShopScene", Make<ShopSceneHandler>()},
        {"ChoiceScene", Make<ChoiceSceneHandler>()},
        // Where a run ends: the defeat leads to these, the last battle's win to the victory screen.
        {"GeneralSelectionMenu", Make<RunOverHandler>(RunOverHandler::Ending::AfterDefeat)},
        {"AchievementUnlocked", Make<RunOverHandler>(RunOverHandler::Ending::AfterDefeat)},
        {"Menu", Make<RunOverHandler>(RunOverHandler::Ending::Unexplained)},
        {"Victory", Make<RunOverHandler>(RunOverHandler::Ending::AfterVictory)},
    };
    return table;
}
