/*
 * Turns the JSON text of a sandbox setup into a checked SandboxSetup, or into one message about
 * the first problem met. Parse limits the size, reads the text with DuplicateKeyCheck as the
 * reader's callback, and hands the finished tree to ParseRoot, which reads the fields through the
 * typed helpers. The helpers report a problem by throwing SetupError through Fail, so they must
 * run inside Parse's try blocks. The one-unit-per-cell check needs both armies and so runs last.
 */
#include "app/sandbox/SandboxSetup.h"

#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/GridManager.h"
#include "behaviours/UnitTemplates.h"
#include "effects/Relic.h"
#include "platform/Log.h"

using nlohmann::json;

namespace {

// Setups are a few hundred bytes; a huge file is a mistake, and a small limit keeps a bad one cheap.
constexpr size_t MAX_SETUP_BYTES = 1 << 20;

// ParseRoot refuses a key that is not listed here before it reads any field, so a new field needs
// its name here as well as its reading code.
constexpr std::array<std::string_view, 11> kTopKeys = {"day",   "promotion", "seed",     "generalHealth",
                                                      "money", "squadSizeUpgrades", "relics", "mapNodeType",
                                                      "allies", "enemies",   "maxTurns"};
constexpr std::array<std::string_view, 4> kUnitKeys = {"type", "x", "y", "health"};
constexpr std::array<std::string_view, 3> kMapNodeTypes = {"SOLDIER", "TANK", "SAMURAI"};

// Thrown inside the parser only; Parse turns it into the error text.
struct SetupError {
    std::string message;
};

// Never returns, and callers count on that: ParseUnitType dereferences its optional right after
// the check that calls this.
[[noreturn]] void Fail(const std::string& field, const std::string& what) { throw SetupError{field + ": " + what}; }

template <size_t N>
std::string JoinNames(const std::array<std::string_view, N>& names) {
    std::string out;
    for (auto n : names) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

// The value as JSON on one line, cut to 40 bytes plus "...". The replace handler matters because
// dump throws on invalid UTF-8 by default.
std::string Shown(const json& value) {
    std::string s = value.dump(-1, ' ', false, json::error_handler_t::replace);
    constexpr size_t MAX_SHOWN = 40;
    if (s.size() > MAX_SHOWN) s = s.substr(0, MAX_SHOWN) + "...";
    return s;
}

const char* KindOf(const json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "an object";
        case json::value_t::array: return "a list";
        case json::value_t::string: return "text";
        case json::value_t::boolean: return "true or false";
        case json::value_t::number_float: return "a fraction";
        default: return "a number";
    }
}

// A key as a field name: plain names as they are, anything else quoted (and so on one line).
std::string FieldName(const std::string& key) {
    bool plain = !key.empty();
    for (unsigned char c : key) plain = plain && (std::isalnum(c) || c == '_');
    return plain ? key : json(key).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Without this a misspelt optional key would be ignored and the default used. The prefix in where
// brings its own dot: "allies[0]." and the key "hp" are reported as "allies[0].hp".
template <size_t N>
void RejectUnknownKeys(const json& object, const std::array<std::string_view, N>& known, const std::string& where) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool ok = false;
        for (auto k : known) ok = ok || it.key() == k;
        if (!ok) Fail(where + FieldName(it.key()), "unknown key (the keys are " + JoinNames(known) + ")");
    }
}

int64_t WholeNumber(const json& value, const std::string& field, int64_t min, int64_t max) {
    auto tooLarge = [&] { Fail(field, Shown(value) + " is too large (at most " + std::to_string(max) + ")"); };
    auto tooSmall = [&] { Fail(field, Shown(value) + " is too small (at least " + std::to_string(min) + ")"); };
    // A whole number beyond 64 bits is read as a float: it is still a whole number, only too large.
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 9.2e18 lies just below 2^63, about 9.22e18. So 1e30 is reported as too large, while 2.5
        // and even 2.0 go on to the check below and are refused as fractions.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) >= 9.2e18) d > 0 ? tooLarge() : tooSmall();
    }
    if (!value.is_number_integer()) Fail(field, std::string("must be a whole number, got ") + KindOf(value));
    if (value.is_number_unsigned()) {
        auto u = value.get<uint64_t>();
        // A negative max is tested first because casting it to uint64_t would give a huge bound.
        // Once u is at most max, the cast to int64_t cannot overflow.
        if (max < 0 || u > static_cast<uint64_t>(max)) tooLarge();
        auto v = static_cast<int64_t>(u);
        if (v < min) tooSmall();
        return v;
    }
    auto v = value.get<int64_t>();
    if (v < min) tooSmall();
    if (v > max) tooLarge();
    return v;
}

// An absent key gives the fallback, which is not range-checked; a key set to null is present and
// is refused. The cast loses nothing as long as min and max lie within int32_t, as they do in the
// calls below.
int32_t Int32Field(const json& root, const char* key, int32_t fallback, int64_t min, int64_t max) {
    auto it = root.find(key);
    if (it == root.end()) return fallback;
    return static_cast<int32_t>(WholeNumber(*it, key, min, max));
}

std::optional<UnitDescription::units> UnitTypeByName(std::string_view name) {
    for (int32_t i = 1; i <= UnitDescription::UNIT_TYPE_COUNT; ++i) {
        auto type = static_cast<UnitDescription::units>(i);
        if (UnitDescription::GetTypeName(type) == name) return type;
    }
    return std::nullopt;
}

std::string PlayableTypes() {
    std::string out;
    for (int32_t i = 1; i <= UnitDescription::UNIT_TYPE_COUNT; ++i) {
        auto type = static_cast<UnitDescription::units>(i);
        if (!HasBehaviour(type)) continue;
        if (!out.empty()) out += ", ";
        out += UnitDescription::GetTypeName(type);
    }
    return out;
}

UnitDescription::units ParseUnitType(const json& value, const std::string& field) {
    std::optional<UnitDescription::units> type;
    if (value.is_string()) {
        type = UnitTypeByName(value.get<std::string>());
    } else if (value.is_number_integer()) {
        // The full int64_t range is allowed here so that 0 or -5 ends in "unknown unit type"
        // rather than in a message about bounds.
        int64_t n = WholeNumber(value, field, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
        if (n >= 1 && n <= UnitDescription::UNIT_TYPE_COUNT) type = static_cast<UnitDescription::units>(n);
    } else {
        Fail(field, std::string("must be a unit type name or number, got ") + KindOf(value));
    }
    if (!type) Fail(field, "unknown unit type " + Shown(value));
    if (!HasBehaviour(*type))
        Fail(field, std::string(UnitDescription::GetTypeName(*type)) +
                        " cannot fight yet: it has no behaviour in this build (types that can: " + PlayableTypes() + ")");
    return *type;
}

Relic::ID ParseRelic(const json& value, const std::string& field) {
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        for (int32_t i = Relic::MIN_ID; i <= Relic::MAX_ID; ++i)
            if (Relic::IsValidId(i) && Relic::GetIdName(static_cast<Relic::ID>(i)) == name) return static_cast<Relic::ID>(i);
        Fail(field, "unknown relic " + Shown(value));
    }
    if (!value.is_number_integer()) Fail(field, std::string("must be a relic name or number, got ") + KindOf(value));
    int64_t n = WholeNumber(value, field, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
    // The range test must come before the cast: 4294967303 narrowed to int32_t would become 7 and
    // be looked up as relic 7.
    if (n < Relic::MIN_ID || n > Relic::MAX_ID || !Relic::IsValidId(static_cast<int32_t>(n)))
        Fail(field, "unknown relic " + Shown(value));
    return static_cast<Relic::ID>(n);
}

std::vector<SandboxUnit> ParseArmy(const json& root, const char* key) {
    auto it = root.find(key);
    if (it == root.end()) Fail(key, "is missing (a list of units, which may be empty)");
    if (!it->is_array()) Fail(key, std::string("must be a list of units, got ") + KindOf(*it));
    std::vector<SandboxUnit> army;
    for (size_t i = 0; i < it->size(); ++i) {
        const json& entry = (*it)[i];
        const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        if (!entry.is_object())
            Fail(where, std::string("must be a unit such as {\"type\": \"SOLDIER\", \"x\": 2, \"y\": 3}, got ") + KindOf(entry));
        RejectUnknownKeys(entry, kUnitKeys, where + ".");
        SandboxUnit unit;
        // operator[] on a const json object is undefined for a missing key, so the required keys
        // are checked before the reads below.
        for (const char* required : {"type", "x", "y"})
            if (!entry.contains(required)) Fail(where + "." + required, "is missing");
        unit.type = ParseUnitType(entry["type"], where + ".type");
        // Read with the int32_t limits first, so that -1 gets the message that names the board's
        // columns.
        unit.cell.x = static_cast<int32_t>(WholeNumber(entry["x"], where + ".x", std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max()));
        unit.cell.y = static_cast<int32_t>(WholeNumber(entry["y"], where + ".y", std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max()));
        if (unit.cell.x < 0 || unit.cell.x >= GridManager::GRID_WIDTH)
            Fail(where + ".x", std::to_string(unit.cell.x) + " is off the board (columns 0 to " +
                                   std::to_string(GridManager::GRID_WIDTH - 1) + ")");
        if (unit.cell.y < 0 || unit.cell.y >= GridManager::GRID_HEIGHT)
            Fail(where + ".y", std::to_string(unit.cell.y) + " is off the board (rows 0 to " +
                                   std::to_string(GridManager::GRID_HEIGHT - 1) + ")");
        // Without the key, health stays empty rather than 0. Zero and negative values are refused;
        // there is no check against the unit type's maximum here.
        if (auto h = entry.find("health"); h != entry.end())
            unit.health = static_cast<int32_t>(WholeNumber(*h, where + ".health", 1, std::numeric_limits<int32_t>::max()));
        army.push_back(unit);
    }
    return army;
}

// Defaults live in SandboxSetup alone: the integer fields pass their own initial value as the
// fallback. Unknown keys are refused before missing ones, so a misspelt "alies" is reported as
// unknown, not "allies" as missing.
SandboxSetup ParseRoot(const json& root) {
    if (!root.is_object()) Fail("setup", std::string("must be a JSON object, got ") + KindOf(root));
    RejectUnknownKeys(root, kTopKeys, "");

    SandboxSetup s;
    s.day = Int32Field(root, "day", s.day, 1, std::numeric_limits<int32_t>::max());
    s.promotion = Int32Field(root, "promotion", s.promotion, 0, 5);
    // The seed may use the whole uint64_t range, which WholeNumber cannot return, so it has its
    // own checks. The sign is tested before the conversion, which would turn -1 into
    // 18446744073709551615.
    if (auto it = root.find("seed"); it != root.end()) {
        if (!it->is_number_integer()) Fail("seed", std::string("must be a whole number, got ") + KindOf(*it));
        if (!it->is_number_unsigned() && it->get<int64_t>() < 0) Fail("seed", Shown(*it) + " is negative");
        s.seed = it->get<uint64_t>();
    }
    // The guard keeps generalHealth empty when the key is absent, which differs from a given 0;
    // the fallback of 0 is never used.
    if (root.contains("generalHealth"))
        s.generalHealth = Int32Field(root, "generalHealth", 0, 0, std::numeric_limits<int32_t>::max());
    s.money = Int32Field(root, "money", s.money, 0, std::numeric_limits<int32_t>::max());
    s.squadSizeUpgrades = Int32Field(root, "squadSizeUpgrades", s.squadSizeUpgrades, 0, 1000);
    s.maxTurns = Int32Field(root, "maxTurns", s.maxTurns, 1, SandboxSetup::MAX_TURNS_LIMIT);

    if (auto it = root.find("relics"); it != root.end()) {
        if (!it->is_array()) Fail("relics", std::string("must be a list of relic names or numbers, got ") + KindOf(*it));
        for (size_t i = 0; i < it->size(); ++i) {
            Relic::ID id = ParseRelic((*it)[i], "relics[" + std::to_string(i) + "]");
            // Ids are compared after parsing, so a relic given once by name and once by number
            // counts as the same. A repeat is dropped without an error and the first position
            // stands.
            bool held = false;
            for (Relic::ID r : s.relics) held = held || r == id;
            if (!held) s.relics.push_back(id);  // a side holds a relic once
        }
    }
    if (auto it = root.find("mapNodeType"); it != root.end()) {
        if (!it->is_string()) Fail("mapNodeType", std::string("must be text, got ") + KindOf(*it));
        s.mapNodeType = it->get<std::string>();
        if (!SandboxSetup::IsMapNodeType(s.mapNodeType))
            Fail("mapNodeType", "unknown battle node type " + Shown(*it) + " (one of " + JoinNames(kMapNodeTypes) + ")");
    }

    s.allies = ParseArmy(root, "allies");
    s.enemies = ParseArmy(root, "enemies");

    // One unit per cell, across both sides.
    std::map<std::pair<int32_t, int32_t>, std::string> taken;
    // emplace leaves an existing entry alone, so it->second names the first holder. Allies claim
    // first: with allies[0] and enemies[1] both at (2, 3), the error is on enemies[1] and names
    // allies[0] as the holder.
    auto claim = [&taken](const std::vector<SandboxUnit>& army, const char* key) {
        for (size_t i = 0; i < army.size(); ++i) {
            std::string where = std::string(key) + "[" + std::to_string(i) + "]";
            auto cell = std::make_pair(army[i].cell.x, army[i].cell.y);
            auto [it, fresh] = taken.emplace(cell, where);
            if (!fresh)
                Fail(where, "cell (" + std::to_string(cell.first) + ", " + std::to_string(cell.second) +
                                ") is already taken by " + it->second);
        }
    };
    claim(s.allies, "allies");
    claim(s.enemies, "enemies");
    return s;
}

// Refuses a key given twice in one object (the JSON reader would keep the last one silently), naming it by
// its path ("allies[0].x").
class DuplicateKeyCheck {
public:
    bool operator()(int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start: frames_.push_back({false, 0, {}, {}}); break;
            case json::parse_event_t::array_start: frames_.push_back({true, 0, {}, {}}); break;
            case json::parse_event_t::key:
                if (!frames_.empty()) {
                    Frame& top = frames_.back();
                    // For {"allies": [{"x": 1, "x": 2}]} the second "x" finds three open frames:
                    // key allies, index 0, key x. The insert fails and Path gives "allies[0].x".
                    top.key = parsed.is_string() ? parsed.get<std::string>() : std::string();
                    if (!top.keys.insert(top.key).second) Fail(Path(), "given twice (each key at most once)");
                }
                break;
            case json::parse_event_t::value: Advance(); break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                // The container's own frame goes first, so that Advance counts the closed
                // container as an element of its parent.
                if (!frames_.empty()) frames_.pop_back();
                Advance();
                break;
        }
        return true;
    }

private:
    struct Frame {
        bool array;
        size_t index;
        std::string key;
        std::set<std::string> keys;
    };
    // The index is that of the element being read, so it moves on only when an element ends.
    // Inside an object this does nothing.
    void Advance() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }
    std::string Path() const {
        std::string out;
        for (const Frame& f : frames_) {
            if (f.array) out += "[" + std::to_string(f.index) + "]";
            else out += (out.empty() ? "" : ".") + FieldName(f.key);
        }
        return out;
    }
    std::vector<Frame> frames_;
};

// Line and column of a byte offset, for parse errors.
std::string Position(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

bool SandboxSetup::IsMapNodeType(std::string_view type) {
    for (auto t : kMapNodeTypes)
        if (t == type) return true;
    return false;
}

std::optional<SandboxSetup> SandboxSetup::Parse(std::string_view text, std::string& error) {
    if (text.size() > MAX_SETUP_BYTES) {
        error = "setup: larger than " + std::to_string(MAX_SETUP_BYTES) + " bytes";
        return std::nullopt;
    }
    json root;
    try {
        // Duplicates have to be caught during reading, since the finished tree holds one value per
        // key. Fail throws out of the callback and through json::parse to the handler below.
        root = json::parse(text.begin(), text.end(), DuplicateKeyCheck());
    } catch (const SetupError& e) {
        error = e.message;
        return std::nullopt;
    } catch (const json::parse_error& e) {
        // The library's message names the token; the position is given in lines for people. The token is
        // the file's own bytes: shown short and printable, never raw.
        std::string what = e.what();
        if (auto colon = what.rfind(": "); colon != std::string::npos) what = what.substr(colon + 2);
        what = engine::Log::Printable(what, 120);
        // The library counts bytes from 1, Position takes an offset from 0. A byte of 0 stays as
        // it is, since subtracting would wrap round to a huge size_t.
        error = "setup: not valid JSON at " + Position(text, e.byte == 0 ? 0 : e.byte - 1) + ": " + what;
        return std::nullopt;
    } catch (const json::exception& e) {
        // Other library errors, such as a number too big for a double (1e999), carry no byte
        // position. parse_error derives from json::exception, so its handler must stay above this
        // one.
        error = std::string("setup: not valid JSON: ") + e.what();
        return std::nullopt;
    }
    try {
        // Only SetupError is caught here, so the helpers must check a value's type before get: a
        // type error from the library would leave Parse as an exception.
        return ParseRoot(root);
    } catch (const SetupError& e) {
        error = e.message;
        return std::nullopt;
    }
}
