/*
 * Turns a day's draw into JSON text for the save and back again. Write and Parse must agree on the
 * field names and on the roster format, which both leave to SaveStrings. Parse answers damaged
 * text with an empty result instead of an exception, and CampaignMap then draws the day anew.
 */
#include "campaign/map/MapDraw.h"

#include <nlohmann/json.hpp>

#include "campaign/SaveStrings.h"
#include "platform/Log.h"

std::string MapDraw::Write() const {
    nlohmann::json j;
    j["day"] = day;
    j["dropped"] = dropped;
    j["choices"] = nlohmann::json::array();
    // The node's id is not written, since the MapNodeData constructor makes it again from column,
    // row and type.
    for (const auto& c : choices)
        j["choices"].push_back({{"x", c.node.x}, {"y", c.node.y}, {"type", c.node.type}, {"reward", c.reward},
                                {"enemies", SaveStrings::WriteRoster(c.enemyRoster)}});
    return j.dump();
}

std::optional<MapDraw> MapDraw::Parse(const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value, which the check below
    // picks up.
    auto j = nlohmann::json::parse(text, nullptr, false);
    auto bad = [&](const std::string& why) -> std::optional<MapDraw> {
        engine::Log::Warning("Stored map draw ignored (" + why + "): " + SaveStrings::Quote(text));
        return std::nullopt;
    };
    if (j.is_discarded() || !j.is_object()) return bad("not an object");
    if (!j.contains("day") || !j["day"].is_number_integer()) return bad("no day");
    MapDraw draw;
    draw.day = j["day"].get<int>();
    // A missing list counts as empty and entries that are not texts are skipped, whereas one
    // malformed choice further down rejects the whole draw.
    if (j.contains("dropped") && j["dropped"].is_array())
        for (const auto& id : j["dropped"])
            if (id.is_string()) draw.dropped.push_back(id.get<std::string>());
    if (!j.contains("choices") || !j["choices"].is_array()) return bad("no choices");
    for (const auto& c : j["choices"]) {
        if (!c.is_object() || !c.contains("x") || !c["x"].is_number_integer() || !c.contains("y") ||
            !c["y"].is_number_integer() || !c.contains("type") || !c["type"].is_string() || !c.contains("reward") ||
            !c["reward"].is_string())
            return bad("a choice without its node");
        MapChoice choice;
        // The type is not checked here: Build compares the node with today's nodes, and one that
        // differs has the choices drawn again.
        choice.node = MapNodeData(c["x"].get<int>(), c["y"].get<int>(), c["type"].get<std::string>());
        choice.reward = c["reward"].get<std::string>();
        if (c.contains("enemies") && c["enemies"].is_string())
            choice.enemyRoster = SaveStrings::ParseRoster(c["enemies"].get<std::string>(), "stored map draw");
        draw.choices.push_back(std::move(choice));
    }
    return draw;
}
