// The map's data files: the packaged ones pass their checks, broken ones are refused naming file and entry.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "campaign/map/MapConfig.h"
#include "support/StoreFixture.h"

namespace {

using Json = nlohmann::json;

class MapConfigTest : public support::StoreFixture {};

// A valid map: the start, then two soldier nodes a day.
Json ValidMap() {
    Json j = Json::array();
    j.push_back({{"x", 0}, {"y", 1}, {"type", "NONE"}});
    for (int d = 1; d <= 28; ++d) {
        j.push_back({{"x", d}, {"y", 0}, {"type", "SOLDIER"}});
        j.push_back({{"x", d}, {"y", 2}, {"type", "TANK"}});
    }
    return j;
}

std::string ErrorOf(const Json& j) {
    try {
        MapConfig::ParseNodes(j, "Config/map");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST_F(MapConfigTest, PackagedFilesKeepTheRules) {
    auto nodes = MapConfig::LoadNodes();
    std::map<int, int> perDay;
    std::map<std::string, int> stops;
    for (const auto& n : nodes) {
        if (n.type == "SHOP" || n.type == "OUTPOST" || n.type == "EVENT") {
            ++stops[n.type];
            // A boss stands on those days: a stop there would let the player walk round it.
            EXPECT_NE(n.x % 7, 0) << n.id << " is on a boss day";
        }
        ++perDay[n.x];
    }
    EXPECT_EQ(perDay.size(), 29u);  // the start and 28 days
    for (const char* type : {"SHOP", "OUTPOST", "EVENT"}) EXPECT_GE(stops[type], 3) << type << " nodes on the map";
    MapProps props = MapConfig::LoadProps();
    EXPECT_EQ(props.data.size(), static_cast<size_t>(props.width * props.height));
}

TEST_F(MapConfigTest, NodeIdsJoinColumnRowAndTypeAndNumbersAreTruncated) {
    EXPECT_EQ(MapNodeData(3, 1, "SHOP").id, "3;1;SHOP");
    Json j = ValidMap();
    j[1]["y"] = 1.7;
    auto nodes = MapConfig::ParseNodes(j, "Config/map");
    EXPECT_EQ(nodes[1].id, "1;1;SOLDIER");
}

TEST_F(MapConfigTest, BrokenMapsNameFileAndEntry) {
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        const char* expected;
    };
    const Case cases[] = {
        {"not an array", [](Json& j) { j = Json::object(); }, "Config/map: root"},
        {"entry not an object", [](Json& j) { j[3] = 5; }, "Config/map: entry 3: must be an object"},
        {"x missing", [](Json& j) { j[2].erase("x"); }, "entry 2: \"x\""},
        {"type not text", [](Json& j) { j[2]["type"] = 4; }, "entry 2: \"type\""},
        {"unknown type", [](Json& j) { j[1]["type"] = "CASTLE"; }, "entry 1 (1;0;CASTLE): unknown node type"},
        {"row too high", [](Json& j) { j[1]["y"] = 9; }, "entry 1 (1;9;SOLDIER): row"},
        {"column past the last day", [](Json& j) { j[1]["x"] = 29; }, "column must be"},
        {"twice the same node", [](Json& j) { j[2] = j[1]; }, "entry 2 (1;0;SOLDIER): the same node is listed twice"},
        {"no start", [](Json& j) { j.erase(0); }, "column 0"},
        {"a day with one node", [](Json& j) { j.erase(1); }, "day 1: holds 1 nodes"},
        {"a day with five nodes",
         [](Json& j) {
             for (int y : {1, 3}) j.push_back({{"x", 4}, {"y", y}, {"type", "TANK"}});
             j.push_back({{"x", 4}, {"y", 1}, {"type", "SOLDIER"}});
         },
         "day 4: holds 5 nodes"},
        {"four soldiers in a day",
         [](Json& j) {
             j[10]["type"] = "SOLDIER";
             j.push_back({{"x", 5}, {"y", 1}, {"type", "SOLDIER"}});
             j.push_back({{"x", 5}, {"y", 3}, {"type", "SOLDIER"}});
         },
         "day 5: holds 4 \"SOLDIER\" nodes"},
        {"guerilla nodes alone",
         [](Json& j) {
             j[5]["type"] = "SAMURAI";
             j[6]["type"] = "EVENT";
         },
         "day 3: needs a \"SOLDIER\" or \"TANK\" node"},
    };
    EXPECT_EQ(ErrorOf(ValidMap()), "");
    for (const auto& c : cases) {
        Json j = ValidMap();
        c.breakIt(j);
        EXPECT_NE(ErrorOf(j).find(c.expected), std::string::npos) << c.name << ": " << ErrorOf(j);
    }
}

TEST_F(MapConfigTest, BrokenPropsNameFileAndEntryAndReadsAreBoundsChecked) {
    auto parse = [](const std::string& text) -> std::string {
        try {
            MapConfig::ParseProps(Json::parse(text), "Config/map-props");
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_EQ(parse(R"({"width": 2, "height": 1, "layers": [{"data": [0, 5]}]})"), "");
    EXPECT_NE(parse(R"({"width": 0, "height": 1, "layers": [{"data": []}]})").find("Config/map-props: \"width\""),
              std::string::npos);
    EXPECT_NE(parse(R"({"width": 2, "height": 1, "layers": []})").find("\"layers\""), std::string::npos);
    EXPECT_NE(parse(R"({"width": 2, "height": 2, "layers": [{"data": [0, 1, 2]}]})").find("holds 3 values"),
              std::string::npos);
    EXPECT_NE(parse(R"({"width": 2, "height": 1, "layers": [{"data": [0, 6]}]})").find("data entry 1"),
              std::string::npos);
    EXPECT_NE(parse(R"({"width": 2, "height": 1, "layers": [{"data": [-1, 0]}]})").find("data entry 0"),
              std::string::npos);

    MapProps props = MapConfig::ParseProps(Json::parse(R"({"width": 2, "height": 1, "layers": [{"data": [4, 5]}]})"), "t");
    EXPECT_EQ(props.At(0, 0), MapProp::MOUNTAIN);
    EXPECT_EQ(props.At(1, 0), MapProp::LAKE);
    EXPECT_EQ(props.At(2, 0), MapProp::EMPTY);
    EXPECT_EQ(props.At(0, 1), MapProp::EMPTY);
    EXPECT_EQ(props.At(-1, 0), MapProp::EMPTY);
}

}  // namespace
