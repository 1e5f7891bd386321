#pragma once
#include <optional>
#include <string>
#include <vector>

#include "battle/UnitPosition.h"
#include "campaign/map/MapNodeData.h"

// One of today's choices as drawn: the node, the reward it promises and, for a battle, the enemy roster it
// leads to (board cells, as the battle restores it).
struct MapChoice {
    MapNodeData node;
    std::string reward = "PICKUP";
    std::vector<UnitPosition> enemyRoster;
};

// What the map drew for one day: the guerilla nodes left out and today's choices. It is stored as it is drawn,
// so a game closed on the map reopens on the same choices.
struct MapDraw {
    int day = 0;
    std::vector<std::string> dropped;  // ids of guerilla nodes not shown on this day
    std::vector<MapChoice> choices;

    std::string Write() const;
    // Nothing (with a log line) for a text that is not a draw; bad roster entries are skipped as in every save.
    static std::optional<MapDraw> Parse(const std::string& text);
};
