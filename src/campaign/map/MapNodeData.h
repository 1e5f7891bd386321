#pragma once
#include <cstdint>
#include <string>

// One configured node of the campaign map: its column (the day it can be chosen on; column 0 is the
// starting point), its row and its type. `id` ("3;1;SOLDIER") is what the walked path is stored as.
struct MapNodeData {
    int32_t x = 0;
    int32_t y = 0;
    std::string type;
    std::string id;

    MapNodeData() = default;
    MapNodeData(int32_t x_, int32_t y_, std::string type_)
        : x(x_), y(y_), type(std::move(type_)), id(std::to_string(x) + ";" + std::to_string(y) + ";" + type) {}
    bool operator==(const MapNodeData&) const = default;
};

// Which picture a node is drawn with, by its column against the day: walked days, yesterday's spot, today's
// choices, days ahead.
enum class MapNodeTemplate { EMPTY = 0, NORMAL = 1, ALLY = 2, ENEMY = 3 };

// Decoration tiles of the map's scenery.
enum class MapProp { EMPTY = 0, TREE = 1, TREES = 2, TREES2 = 3, MOUNTAIN = 4, LAKE = 5 };
