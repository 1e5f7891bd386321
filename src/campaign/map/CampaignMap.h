#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "campaign/map/MapDraw.h"
#include "campaign/map/MapNodeData.h"

class IAPlayer;

// A node as the map shows it: which picture, and where in the map's own units (x right, y up; a column is
// 250 wide, a row 125 high, yesterday's column at x = -100 and today's at 150).
struct MapPlacement {
    MapNodeData node;
    MapNodeTemplate kind = MapNodeTemplate::ENEMY;
    float x = 0;
    float y = 0;
};

// What the map's layout depends on besides its data file.
struct MapRules {
    int day = 1;
    std::string lastNodeType = "SOLDIER";  // a guerilla battle last time shows every guerilla node
    bool guerillaUnlocked = false;          // the 150-soldiers achievement shows each with even chance
    // Whether a node type can be entered now (its scene exists); others are left off the map.
    std::function<bool(const std::string&)> available;
};

// The campaign map of one day: the nodes laid out by column, today's choices with their rewards and enemy
// squads, and the route walked so far. Its draws are made once per day and kept with it (MapDraw).
class CampaignMap {
public:
    static constexpr float COLUMN_WIDTH = 250;
    static constexpr float ROW_HEIGHT = 125;
    static constexpr float TODAY_X = 150;
    static constexpr int GUERILLA_CHANCE = 50;  // out of 100, once the achievement is completed
    static constexpr const char* REWARD_PICKUP = "PICKUP";
    static constexpr const char* REWARD_RELIC = "NEW_RELIC";
    // The soldier nodes of a day draw from this list without putting back.
    static const std::vector<std::string>& SoldierRewards();

    int day = 1;
    std::vector<MapPlacement> nodes;
    std::vector<MapChoice> choices;   // today's, in configuration order
    std::vector<std::string> walked;  // node ids of the route, oldest first
    MapDraw draw;

    // Lays out `config` for the rules' day. A `stored` draw of the same day is taken as it is; otherwise the
    // draws are made now through engine::Random: one per entry for the guerilla nodes, then per choice its
    // reward and, for battles only, its squad from `squads`. `previousPaths` is the stored route.
    static CampaignMap Build(const std::vector<MapNodeData>& config, const MapRules& rules, const IAPlayer& squads,
                             const std::optional<MapDraw>& stored, const std::string& previousPaths);
    // From the data files and the stored run; the draw is stored at once. Throws on bad data files.
    static CampaignMap Open();

    static MapPlacement Place(const MapNodeData& node, int day);
    const MapChoice* FindChoice(const std::string& id) const;

    // Entering a node: what the next scene needs is stored now, before any scene change. A battle stores its
    // enemy roster, the promised reward and its type, a shop its shop type; every node stores the route and
    // the height walked to.
    static void Enter(const MapChoice& choice);
};
