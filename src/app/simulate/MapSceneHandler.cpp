#include "app/simulate/MapSceneHandler.h"

#include "app/simulate/SimRun.h"
#include "campaign/map/CampaignMap.h"
#include "campaign/map/MapConfig.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "presentation/map/MapManager.h"

const MapChoice* MapSceneHandler::ChooseNode(const CampaignMap& map) {
    // A stop (shop, outpost, event) whenever one is offered, so every scene of a run gets played.
    for (const MapChoice& c : map.choices) {
        if (MapConfig::IsBattleType(c.node.type)) continue;
        const std::string scene = MapConfig::SceneOf(c.node.type);
        if (!scene.empty() && engine::SceneManager::Exists(scene)) return &c;
    }
    for (const MapChoice& c : map.choices) {
        const std::string scene = MapConfig::SceneOf(c.node.type);
        if (!scene.empty() && engine::SceneManager::Exists(scene)) return &c;
    }
    return nullptr;
}

void MapSceneHandler::Step(SimRun& run, float sinceOpened) {
    MapManager* manager = MapManager::instance;
    if (entered_ || !manager || sinceOpened < SETTLE_SECONDS) return;
    const CampaignMap* map = manager->Map();
    if (!map) return;
    const MapChoice* choice = ChooseNode(*map);
    if (!choice) return;  // nothing to enter: the run stops moving and is reported stuck
    manager->SelectMapNode(choice->node.id);
    manager->OnFight();
    entered_ = manager->IsEntering();
    if (entered_) run.NoteProgress();
}
