/*
 * Turns the configured nodes, the saved run and the random source into one day's map, then records
 * the node the player walks into. Open gathers the inputs from PlayerRunData, lets Build lay out
 * the map, and saves the resulting draw before returning it. Build filters the nodes first, then
 * settles today's choices, then the route, since each step reads the nodes kept by the first. A
 * stored draw of the same day replaces the random rolls, so reopening the map gives the same
 * offer. Enter writes a chosen node back to PlayerRunData, where the next Open finds its battle
 * type and route.
 */
#include "campaign/map/CampaignMap.h"

#include <algorithm>
#include <set>

#include "battle/IAPlayer.h"
#include "campaign/PlayerRunData.h"
#include "campaign/SaveStrings.h"
#include "campaign/map/MapConfig.h"
#include "campaign/shop/ShopCandidates.h"
#include "meta/AchievementManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace {
constexpr int TEAM_ENEMY = -1;

std::vector<UnitPosition> AsRoster(const EnemySquad& squad) {
    std::vector<UnitPosition> roster;
    for (const auto& u : squad.units) {
        Vector2Int cell = SaveStrings::EnemySquadCell(u);
        roster.emplace_back(u.type, cell.x, cell.y);
    }
    return roster;
}

// Empty pieces are left out, so "a||b|" gives "a" and "b", and an empty text gives an empty list
// rather than one empty id.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t cut = text.find(sep, start);
        if (cut == std::string::npos) cut = text.size();
        if (cut > start) out.push_back(text.substr(start, cut - start));
        start = cut + 1;
    }
    return out;
}
}  // namespace

const std::vector<std::string>& CampaignMap::SoldierRewards() {
    static const std::vector<std::string> rewards{"PICKUP", "NEW_UNIT", "NEW_UNIT", "UPGRADE_UNIT", "UPGRADE_UNIT"};
    return rewards;
}

// The column against the day picks both picture and place. On day 5 a node at column 4, row 3 is
// EMPTY at x = (4 - 5) * 250 + 150 = -100, y = 375; column 5 is NORMAL at 150 and column 7 is
// ENEMY at 650.
MapPlacement CampaignMap::Place(const MapNodeData& node, int day) {
    MapPlacement p;
    p.node = node;
    if (node.x < day - 1) p.kind = MapNodeTemplate::ALLY;
    else if (node.x == day - 1) p.kind = MapNodeTemplate::EMPTY;
    else if (node.x == day) p.kind = MapNodeTemplate::NORMAL;
    else p.kind = MapNodeTemplate::ENEMY;
    p.x = static_cast<float>(node.x - day) * COLUMN_WIDTH + TODAY_X;
    p.y = static_cast<float>(node.y) * ROW_HEIGHT;
    return p;
}

// The pointer leads into `choices`, so it holds just as long as that vector is neither changed nor
// destroyed; an unknown id gives nullptr.
const MapChoice* CampaignMap::FindChoice(const std::string& id) const {
    for (const auto& c : choices)
        if (c.node.id == id) return &c;
    return nullptr;
}

CampaignMap CampaignMap::Build(const std::vector<MapNodeData>& config, const MapRules& rules, const IAPlayer& squads,
                               const std::optional<MapDraw>& stored, const std::string& previousPaths) {
    CampaignMap map;
    map.day = rules.day;
    const bool reuse = stored && stored->day == rules.day;
    if (stored && !reuse) engine::Log::Info("Map drawn anew: the stored draw is of day " + std::to_string(stored->day));
    map.draw.day = rules.day;

    // Which nodes stand on the map today.
    std::vector<MapNodeData> kept;
    for (const auto& entry : config) {
        bool shown = true;
        if (reuse) {
            shown = std::find(stored->dropped.begin(), stored->dropped.end(), entry.id) == stored->dropped.end();
        } else {
            // Rolled for every entry, whatever its type, so the number of values taken from the
            // random source depends on the length of the configuration alone. Rolling inside the
            // type check would shift every later draw.
            const int roll = engine::Random::Range(0, 100);
            if (entry.type == MapConfig::SAMURAI)
                shown = rules.lastNodeType == MapConfig::SAMURAI || (rules.guerillaUnlocked && roll < GUERILLA_CHANCE);
        }
        if (!shown) {
            // Written again when a stored draw is reused, because Open saves map.draw in place of
            // the old one and the list would otherwise be lost.
            map.draw.dropped.push_back(entry.id);
            continue;
        }
        // Nodes left out here are not put in `dropped`: availability is asked again on each build.
        // The starting node is exempt because SceneOf gives it no scene.
        if (entry.type != MapConfig::START && rules.available && !rules.available(entry.type)) continue;
        kept.push_back(entry);
    }
    if (std::none_of(kept.begin(), kept.end(), [&](const MapNodeData& n) { return n.x == rules.day; })) {
        engine::Log::Info("No map node on day " + std::to_string(rules.day) + ": an elite squad stands in");
        kept.emplace_back(rules.day, 0, MapConfig::TANK);
    }
    for (const auto& n : kept) map.nodes.push_back(Place(n, rules.day));

    // Today's choices: the stored ones when they are the same nodes, else drawn now.
    std::vector<const MapNodeData*> today;
    // These pointers lead into `kept`, which must not grow from here on.
    for (const auto& n : kept)
        if (n.x == rules.day) today.push_back(&n);
    bool sameChoices = reuse && stored->choices.size() == today.size();
    // Compared position by position, on column, row, type and id, so a changed or reordered
    // configuration gives up the stored rewards and squads together. The stored `dropped` list
    // stays in force even then.
    for (size_t i = 0; sameChoices && i < today.size(); ++i) sameChoices = stored->choices[i].node == *today[i];
    if (reuse && !sameChoices) engine::Log::Info("Map choices drawn anew: the stored ones are not today's nodes");
    if (sameChoices) {
        map.choices = stored->choices;
    } else {
        std::vector<std::string> rewardsLeft = SoldierRewards();
        for (const MapNodeData* n : today) {
            MapChoice choice;
            choice.node = *n;
            if (n->type == MapConfig::TANK || n->type == MapConfig::SAMURAI) {
                choice.reward = REWARD_RELIC;
            } else if (n->type == MapConfig::SOLDIER) {
                if (rewardsLeft.empty()) {
                    engine::Log::Warning("Map node " + n->id + ": no soldier reward left on this day, it promises " +
                                         REWARD_PICKUP);
                } else {
                    // The upper bound is exclusive. If the first draw gives "NEW_UNIT", both its
                    // copies go and "PICKUP" plus two "UPGRADE_UNIT" remain, so the next soldier
                    // node promises a pickup one time in three.
                    const int at = engine::Random::Range(0, static_cast<int>(rewardsLeft.size()));
                    choice.reward = rewardsLeft[static_cast<size_t>(at)];
                    // Leave out every copy of what was drawn: the soldier nodes of a day never promise alike.
                    std::erase(rewardsLeft, std::string(choice.reward));
                }
            }
            if (MapConfig::IsBattleType(n->type)) {
                // The guerilla squad comes first, so such a node keeps it even on the last day.
                // Other battles meet the final boss from day 28 on. Shops, outposts and events
                // keep an empty roster and the default reward.
                if (n->type == MapConfig::SAMURAI) choice.enemyRoster = AsRoster(squads.GetSamuraiSquad());
                else if (rules.day > MapConfig::LAST_DAY - 1) choice.enemyRoster = AsRoster(squads.GetFinalBossSquad());
                else choice.enemyRoster = AsRoster(squads.PickEnemySquad(rules.day));
            }
            map.choices.push_back(std::move(choice));
        }
    }
    map.draw.choices = map.choices;

    // The route: the start, the first day, then every node walked to that is on the map.
    auto first = [&](int column) -> const MapNodeData* {
        for (const auto& n : kept)
            if (n.x == column) return &n;
        return nullptr;
    };
    const MapNodeData* start = first(0);
    const MapNodeData* dayOne = first(1);
    if (start && dayOne) map.walked.push_back(start->id);
    if (dayOne) map.walked.push_back(dayOne->id);
    // Ids no longer on the map are passed over, so the route names nodes that have a placement in
    // `nodes`.
    for (const auto& id : Split(previousPaths, '|'))
        if (std::any_of(kept.begin(), kept.end(), [&](const MapNodeData& n) { return n.id == id; }))
            map.walked.push_back(id);
    return map;
}

CampaignMap CampaignMap::Open() {
    const std::vector<MapNodeData> config = MapConfig::LoadNodes();
    MapRules rules;
    rules.day = PlayerRunData::GetDay();
    rules.lastNodeType = PlayerRunData::GetMapNodeType();
    rules.guerillaUnlocked = AchievementManager::GetInstance().IsCompleted(AchievementManager::ID::KILL_150_SOLDIERS);
    rules.available = [](const std::string& type) { return engine::SceneManager::Exists(MapConfig::SceneOf(type)); };
    const IAPlayer squads(nullptr, nullptr, rules.day, PlayerRunData::GetBoss());
    std::optional<MapDraw> stored;
    // A text that Parse refuses leaves `stored` empty, which Build treats like a day not drawn
    // yet.
    if (PlayerRunData::HasMapDraw()) stored = MapDraw::Parse(PlayerRunData::GetMapDraw());
    CampaignMap map = Build(config, rules, squads, stored, PlayerRunData::GetPreviousPaths());
    PlayerRunData::SetMapDraw(map.draw.Write());
    return map;
}

// Shops, outposts and events leave the roster, reward and node type of the last battle untouched.
// Build's lastNodeType is therefore the type of the last battle, and a shop visited after a
// guerilla battle does not hide the guerilla nodes.
void CampaignMap::Enter(const MapChoice& choice) {
    if (MapConfig::IsBattleType(choice.node.type)) {
        PlayerRunData::SetRoster(TEAM_ENEMY, choice.enemyRoster);
        PlayerRunData::SetNextReward(choice.reward);
        PlayerRunData::SetMapNodeType(choice.node.type);
    }
    // Both node types lead to "ShopScene", so the stored shop type is what tells them apart there.
    if (choice.node.type == MapConfig::SHOP) PlayerRunData::SetShopType(ShopCandidates::SHOP_TYPE_RELICS);
    if (choice.node.type == MapConfig::OUTPOST) PlayerRunData::SetShopType(ShopCandidates::SHOP_TYPE_UNITS);
    PlayerRunData::SetMapY(static_cast<float>(choice.node.y) * ROW_HEIGHT);
    PlayerRunData::AddPreviousPath(choice.node.id);
}
