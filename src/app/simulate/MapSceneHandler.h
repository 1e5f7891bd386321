#pragma once
#include "app/simulate/SceneHandler.h"

class CampaignMap;
struct MapChoice;

// The bot in "MapScene": walks to the first battle node of the day's choices (in the map's own order), as a
// tap on the node and on its fight button would.
class MapSceneHandler : public SceneHandler {
public:
    void Step(SimRun& run, float sinceOpened) override;

    // The first of today's battle nodes; else the first choice whose scene exists; none when neither.
    static const MapChoice* ChooseNode(const CampaignMap& map);

private:
    bool entered_ = false;
};
