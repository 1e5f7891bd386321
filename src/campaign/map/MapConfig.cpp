/*
 * Loads the map's nodes and scenery from JSON and refuses data that breaks the map's rules, so
 * callers get either a complete result or an exception. Each Load method reads a file and hands
 * the JSON to its Parse method, which can also be given JSON from elsewhere; the path then serves
 * for error messages. ParseNodes checks each entry by itself first and the columns as a whole
 * afterwards, because counts per day make sense once all nodes are known. The type predicates and
 * SceneOf are shared with CampaignMap, which uses them to tell battles from other nodes and to
 * find out which nodes can be entered.
 */
#include "campaign/map/MapConfig.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "platform/Resources.h"

namespace {
// Never returns, which lets the parsers use an iterator or value right after its check without
// another branch.
[[noreturn]] void Fail(const std::string& path, const std::string& entry, const std::string& what) {
    throw std::runtime_error(path + ": " + entry + ": " + what);
}

nlohmann::json Read(const std::string& path) {
    std::string error;
    auto j = engine::Resources::LoadJson(path, &error);
    if (!j) throw std::runtime_error(path + ": " + (error.empty() ? "cannot be read" : error));
    return *j;
}

// Numbers are truncated; anything that is not a finite number in int range is refused.
bool ReadInt(const nlohmann::json& obj, const char* key, int& out) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) return false;
    double v = it->get<double>();
    // The limit is a million either way, well inside int, so the cast below is defined. 2.7
    // becomes 2 and -0.5 becomes 0. On refusal `out` keeps its old value.
    if (!std::isfinite(v) || v < -1e6 || v > 1e6) return false;
    out = static_cast<int>(std::trunc(v));
    return true;
}
}  // namespace

MapProp MapProps::At(int i, int j) const {
    // Negative indices must be turned away before the casts, which would make them huge. In a grid
    // 10 wide, column 3 of row 2 is at 2 * 10 + 3 = 23. The check against data.size() covers a
    // MapProps whose sizes were set without filling `data`.
    if (i < 0 || j < 0 || i >= width || j >= height) return MapProp::EMPTY;
    size_t index = static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i);
    return index < data.size() ? data[index] : MapProp::EMPTY;
}

bool MapConfig::IsBattleType(const std::string& type) { return type == SOLDIER || type == TANK || type == SAMURAI; }

bool MapConfig::IsKnownType(const std::string& type) {
    return IsBattleType(type) || type == SHOP || type == OUTPOST || type == EVENT || type == START;
}

// An unknown type gives "" as well, so an empty result does not prove that the type is START.
std::string MapConfig::SceneOf(const std::string& type) {
    if (IsBattleType(type)) return "GameScene";
    if (type == SHOP || type == OUTPOST) return "ShopScene";
    if (type == EVENT) return "ChoiceScene";
    return "";
}

std::vector<MapNodeData> MapConfig::LoadNodes(const std::string& path) { return ParseNodes(Read(path), path); }

std::vector<MapNodeData> MapConfig::ParseNodes(const nlohmann::json& root, const std::string& path) {
    if (!root.is_array()) Fail(path, "root", "must be an array of nodes");
    std::vector<MapNodeData> nodes;
    std::set<std::string> ids;
    for (size_t i = 0; i < root.size(); ++i) {
        const auto& e = root[i];
        const std::string entry = "entry " + std::to_string(i);
        if (!e.is_object()) Fail(path, entry, "must be an object");
        int x = 0, y = 0;
        if (!ReadInt(e, "x", x)) Fail(path, entry, "\"x\" must be a number");
        if (!ReadInt(e, "y", y)) Fail(path, entry, "\"y\" must be a number");
        auto type = e.find("type");
        if (type == e.end() || !type->is_string()) Fail(path, entry, "\"type\" must be a text");
        // The id is built from the truncated numbers, so columns 3.2 and 3.9 both count as 3 in
        // the duplicate check below.
        MapNodeData node(x, y, type->get<std::string>());
        const std::string named = entry + " (" + node.id + ")";
        if (!IsKnownType(node.type)) Fail(path, named, "unknown node type \"" + node.type + "\"");
        if (x < 0 || x > LAST_DAY) Fail(path, named, "column must be 0 to " + std::to_string(LAST_DAY));
        if (y < 0 || y > MAX_ROW) Fail(path, named, "row must be 0 to " + std::to_string(MAX_ROW));
        // Fails both ways round: another type in column 0, or a START node in a later column.
        if ((x == 0) != (node.type == START)) Fail(path, named, "column 0 holds the starting node alone");
        // The id joins column, row and type, so a repeat means that all three are equal.
        if (!ids.insert(node.id).second) Fail(path, named, "the same node is listed twice");
        nodes.push_back(std::move(node));
    }
    int starts = 0;
    // The pointers lead into `nodes`, which is complete by now and must not change while `byDay`
    // is in use.
    std::map<int, std::vector<const MapNodeData*>> byDay;
    for (const auto& n : nodes) {
        if (n.x == 0) ++starts;
        else byDay[n.x].push_back(&n);
    }
    // The checks per entry let through two START nodes on different rows of column 0, or none at
    // all; the count catches both.
    if (starts != 1) Fail(path, "column 0", "needs exactly one starting node (type \"NONE\")");
    for (int day = FIRST_DAY; day <= LAST_DAY; ++day) {
        // Indexing the map creates an empty column for a day without nodes, so a gap in the file
        // is reported as holding 0 nodes.
        const auto& column = byDay[day];
        const std::string entry = "day " + std::to_string(day);
        const int count = static_cast<int>(column.size());
        if (count < MIN_NODES_A_DAY || count > MAX_NODES_A_DAY)
            Fail(path, entry, "holds " + std::to_string(count) + " nodes, must hold " +
                                  std::to_string(MIN_NODES_A_DAY) + " to " + std::to_string(MAX_NODES_A_DAY));
        // The limit of three matches the three different kinds in CampaignMap::SoldierRewards;
        // raising it needs another kind there, or the fourth node falls back to a pickup.
        auto soldiers = std::count_if(column.begin(), column.end(), [](auto* n) { return n->type == SOLDIER; });
        if (soldiers > MAX_SOLDIERS_A_DAY)
            Fail(path, entry, "holds " + std::to_string(soldiers) + " \"SOLDIER\" nodes, at most " +
                                  std::to_string(MAX_SOLDIERS_A_DAY) + " can promise different rewards");
        bool alwaysBattle =
            std::any_of(column.begin(), column.end(), [](auto* n) { return n->type == SOLDIER || n->type == TANK; });
        if (!alwaysBattle) Fail(path, entry, "needs a \"SOLDIER\" or \"TANK\" node");
    }
    return nodes;
}

MapProps MapConfig::LoadProps(const std::string& path) { return ParseProps(Read(path), path); }

MapProps MapConfig::ParseProps(const nlohmann::json& root, const std::string& path) {
    if (!root.is_object()) Fail(path, "root", "must be an object");
    MapProps props;
    if (!ReadInt(root, "width", props.width) || props.width <= 0) Fail(path, "\"width\"", "must be a positive number");
    if (!ReadInt(root, "height", props.height) || props.height <= 0)
        Fail(path, "\"height\"", "must be a positive number");
    auto layers = root.find("layers");
    // The order counts: the element at 0 may be touched once the value is known to be an array
    // that is not empty. Further layers are ignored.
    if (layers == root.end() || !layers->is_array() || layers->empty() || !(*layers)[0].is_object())
        Fail(path, "\"layers\"", "must be an array whose first element is an object");
    auto data = (*layers)[0].find("data");
    if (data == (*layers)[0].end() || !data->is_array()) Fail(path, "layer 0", "\"data\" must be an array");
    // Multiplied as size_t because each side may reach a million, and the product would overflow
    // an int.
    const size_t expected = static_cast<size_t>(props.width) * static_cast<size_t>(props.height);
    if (data->size() != expected)
        Fail(path, "layer 0", "\"data\" holds " + std::to_string(data->size()) + " values, width x height is " +
                                  std::to_string(expected));
    props.data.reserve(expected);
    for (size_t i = 0; i < data->size(); ++i) {
        const auto& v = (*data)[i];
        const int last = static_cast<int>(MapProp::LAKE);
        // Unlike the sizes, a prop must be written as an integer: 2.0 is refused. It is compared
        // as 64 bits so that a large value is not cut down into the valid range first. The cast
        // below relies on MapProp running from 0 to LAKE without gaps.
        if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > last)
            Fail(path, "data entry " + std::to_string(i), "must be a prop value 0 to " + std::to_string(last));
        props.data.push_back(static_cast<MapProp>(v.get<int>()));
    }
    return props;
}
