/*
 * Loads the table of generals and writes the chosen one's starting state into the stored run.
 * Initialize parses the whole file into a local list and publishes it only when every entry
 * passes. GetAll calls it on first use and turns a failure into an empty table, and the index
 * lookups go through GetAll. The run stores the general as an index, so selection is always
 * resolved against the current table.
 */
#include "campaign/generals/General.h"

#include <optional>
#include <stdexcept>

#include "battle/UnitType.h"
#include "campaign/PlayerRunData.h"
#include "effects/RelicId.h"
#include "meta/AchievementManager.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace {

constexpr int TEAM_ALLY = 1;

// `loaded` is kept apart from the list being empty: after a failed load in GetAll it is true with
// no generals, so the file is not read again at each lookup.
struct Table {
    bool loaded = false;
    std::vector<General> generals;
};

Table& TheTable() {
    static Table table;
    return table;
}

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(std::string(General::CONFIG_PATH) + ": " + what); }

// The identifier a {id, name} table gives `name`; VOID ("VOID") never counts.
template <class Id, size_t N>
std::optional<Id> IdByName(const std::array<std::pair<Id, std::string_view>, N>& names, const std::string& name) {
    for (const auto& [id, text] : names)
        if (text == name && static_cast<int32_t>(id) != 0) return id;
    return std::nullopt;
}

std::string RequireString(const nlohmann::json& j, const char* key, const std::string& where) {
    auto f = j.find(key);
    if (f == j.end() || !f->is_string() || f->get<std::string>().empty())
        Fail(where + ": \"" + key + "\" must be a text");
    return f->get<std::string>();
}

// Builds one general or throws. The name is read before the other fields so that later errors can
// carry it, as in "entry 2 (name): ...".
General ParseGeneral(const nlohmann::json& j, size_t index) {
    std::string where = "entry " + std::to_string(index);
    if (!j.is_object()) Fail(where + ": not an object");
    General g;
    g.index = static_cast<int32_t>(index);
    g.name = RequireString(j, "name", where);
    where += " (" + g.name + ")";
    // Unknown keys are refused because a misspelt optional key would otherwise go unnoticed: a
    // mistyped "achievement" would leave the general unlocked for everyone.
    for (const auto& [key, value] : j.items())
        if (key != "name" && key != "portrait" && key != "description" && key != "startingSquad" &&
            key != "startingRelics" && key != "squadSize" && key != "achievement")
            Fail(where + ": unknown key \"" + key + "\"");
    g.spritePath = RequireString(j, "portrait", where);
    g.description = RequireString(j, "description", where);

    auto squad = j.find("startingSquad");
    if (squad == j.end() || !squad->is_array() || squad->empty())
        Fail(where + ": \"startingSquad\" must be a list of unit type names");
    // Order and repeats are kept, so a squad may list the same type twice, unlike the relics
    // below.
    for (const auto& u : *squad) {
        auto type = u.is_string() ? IdByName(kUnitTypeNames, u.get<std::string>()) : std::nullopt;
        if (!type) Fail(where + ": unknown unit type " + u.dump());
        g.startingSquad.push_back(*type);
    }

    auto relics = j.find("startingRelics");
    if (relics == j.end() || !relics->is_array()) Fail(where + ": \"startingRelics\" must be a list of relic names");
    for (const auto& r : *relics) {
        auto id = r.is_string() ? IdByName(kRelicIdNames, r.get<std::string>()) : std::nullopt;
        if (!id) Fail(where + ": unknown relic " + r.dump());
        for (RelicId held : g.startingRelics)
            if (held == *id) Fail(where + ": relic " + r.dump() + " named twice");
        g.startingRelics.push_back(*id);
    }

    auto size = j.find("squadSize");
    // Only JSON integers pass, so 5.0 is refused. The value is compared as 64 bits because a
    // narrower read could wrap: 4294967301 would become 5 and pass.
    if (size == j.end() || !size->is_number_integer() || size->get<int64_t>() < 0 || size->get<int64_t>() > 100)
        Fail(where + ": \"squadSize\" must be a whole number from 0 to 100");
    g.squadSize = size->get<int32_t>();

    // Optional: when absent, the field keeps VOID and the general needs no achievement. A name
    // that is present must be known, and "VOID" itself is refused.
    auto achievement = j.find("achievement");
    if (achievement != j.end()) {
        auto id = achievement->is_string() ? IdByName(kAchievementIdNames, achievement->get<std::string>())
                                           : std::nullopt;
        if (!id) Fail(where + ": unknown achievement " + achievement->dump());
        g.achivement = *id;
    }
    return g;
}

}  // namespace

void General::Initialize() {
    // Clearing first means a failed reload leaves no old table behind; `loaded` stays false, so
    // the next GetAll tries the file again.
    Reset();
    std::string error;
    auto root = engine::Resources::LoadJson(CONFIG_PATH, &error);
    if (!root) Fail("cannot load: " + error);
    auto list = root->is_object() ? root->find("generals") : root->end();
    if (!root->is_object() || list == root->end() || !list->is_array() || list->empty())
        Fail("must be an object with a non-empty \"generals\" list");
    std::vector<General> generals;
    // A general's index is its position in the file, so reordering entries changes whom an already
    // stored number means.
    for (size_t i = 0; i < list->size(); ++i) generals.push_back(ParseGeneral((*list)[i], i));
    // General 0 is what a stored number outside the table falls back to: it must be playable.
    if (generals.front().achivement != AchievementId::VOID) Fail("entry 0 (" + generals.front().name + "): must need no achievement");
    Table& table = TheTable();
    table.generals = std::move(generals);
    table.loaded = true;
}

const std::vector<General>& General::GetAll() {
    Table& table = TheTable();
    if (!table.loaded) {
        try {
            Initialize();
        } catch (const std::runtime_error& e) {
            // Logged once: the table stays empty and loaded, so every lookup answers none.
            engine::Log::Error(std::string("General table unavailable: ") + e.what());
            table.generals.clear();
            table.loaded = true;
        }
    }
    return table.generals;
}

// The pointer leads into the table's vector and is valid only until Reset or Initialize runs.
const General* General::GetGeneral(int32_t index) {
    const auto& all = GetAll();
    if (index < 0 || static_cast<size_t>(index) >= all.size()) return nullptr;
    return &all[static_cast<size_t>(index)];
}

// The fallback is not written back, so a bad stored number is logged again on each call. With an
// empty table the answer is still 0, for which GetGeneral gives null.
int32_t General::GetSelectedIndex() {
    int32_t stored = PlayerRunData::GetGeneral();
    if (GetGeneral(stored)) return stored;
    engine::Log::Info("Stored general " + std::to_string(stored) + " is not in the table: general 0 leads");
    return 0;
}

const General* General::GetSelectedGeneral() { return GetGeneral(GetSelectedIndex()); }

// Does not ask whether the general is unlocked; NewRun::Start does that before calling.
void General::SetSelectedGeneral(const General* general) {
    if (!general) return;
    PlayerRunData::SetGeneral(general->index);
    general->SaveSquadToFile();
    general->SaveRelicsToFile();
    PlayerRunData::SetMoney(STARTING_MONEY);
}

// Clearing `loaded` too is what makes the next GetAll read the file again.
void General::Reset() {
    Table& table = TheTable();
    table.generals.clear();
    table.loaded = false;
}

// VOID is tested first, so a general without an achievement never needs the manager.
bool General::IsUnlocked() const {
    return achivement == AchievementId::VOID || AchievementManager::GetInstance().IsCompleted(achivement);
}

const Achievement* General::GetAchievement() const {
    if (achivement == AchievementId::VOID) return nullptr;
    return AchievementManager::GetInstance().GetAchievement(achivement);
}

void General::SaveSquadToFile() const {
    PlayerRunData::SetSlots(startingSquad);
    // Set rather than added, unlike the choice events' AddSquadSizeUpgrades: the run starts from
    // this general's own bonus.
    PlayerRunData::SetSquadSizeUpgrades(squadSize);
}

void General::SaveRelicsToFile() const { PlayerRunData::SetRelics(TEAM_ALLY, startingRelics); }
