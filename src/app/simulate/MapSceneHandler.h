#pragma once
#include "app/simulate/SceneHandler.h"

class CampaignMap;
struct MapChoice;

// The bot in "MapScene": walks to the day's first shop, outpost or event node when one is offered (so every
// scene of a run gets played), else to its first battle node, as a tap on the node and its button would.
class MapSceneHandler : public SceneHandler {
public:
    void Step(SimRun& run, float sinceOpened) override;

    // Today's first stop (shop, outpost, event), else its first battle; only nodes whose scene exists.
    static const MapChoice* ChooseNode(const CampaignMap& map);

private:
    bool entered_ = false;
};
