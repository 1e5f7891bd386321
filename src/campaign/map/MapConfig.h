#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "campaign/map/MapNodeData.h"

// The scenery grid of the map: `width` x `height` prop values, row by row from the top row.
struct MapProps {
    int width = 0;
    int height = 0;
    std::vector<MapProp> data;
    // The prop at tile column `i`, tile row `j`; EMPTY outside the grid.
    MapProp At(int i, int j) const;
};

// Reads and checks the map's two data files. They are packaging data: a file that is missing, malformed or
// breaks a rule makes the loader throw std::runtime_error naming the file and the entry.
// Rules of "Config/map": every entry an object with numeric "x" and "y" and a known "type"; no two entries
// alike; one starting node in column 0; every day column from 1 to 28 holds two to four nodes, at most three
// of them "SOLDIER" (each promises a different reward) and at least one "SOLDIER" or "TANK" (guerilla
// nodes are not always shown, so they cannot be a day's only battle).
// Rules of "Config/map-props": positive "width" and "height", a first layer whose "data" holds exactly
// width x height prop values.
class MapConfig {
public:
    static constexpr const char* MAP = "Config/map";
    static constexpr const char* PROPS = "Config/map-props";
    static constexpr int FIRST_DAY = 1;
    static constexpr int LAST_DAY = 28;
    static constexpr int MIN_NODES_A_DAY = 2;
    static constexpr int MAX_NODES_A_DAY = 4;
    static constexpr int MAX_SOLDIERS_A_DAY = 3;
    static constexpr int MAX_ROW = 3;

    static constexpr const char* SOLDIER = "SOLDIER";
    static constexpr const char* TANK = "TANK";
    static constexpr const char* SAMURAI = "SAMURAI";
    static constexpr const char* SHOP = "SHOP";
    static constexpr const char* OUTPOST = "OUTPOST";
    static constexpr const char* EVENT = "EVENT";
    static constexpr const char* START = "NONE";

    static bool IsBattleType(const std::string& type);
    static bool IsKnownType(const std::string& type);
    // The scene a node of this type leads to ("" for the starting node).
    static std::string SceneOf(const std::string& type);

    static std::vector<MapNodeData> LoadNodes(const std::string& path = MAP);
    static std::vector<MapNodeData> ParseNodes(const nlohmann::json& root, const std::string& path);
    static MapProps LoadProps(const std::string& path = PROPS);
    static MapProps ParseProps(const nlohmann::json& root, const std::string& path);
};
