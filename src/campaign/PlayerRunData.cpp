/*
 * Reads and writes the state of a run, mostly as single keys in the player's stored preferences.
 * Battle results such as money, health and deaths take a detour: while HeldResults is holding,
 * writes stay in memory and reads find them there first. Other values are stored at once. Most
 * numbers are checked when they are read rather than when they are written, so callers should go
 * through the getters. Rosters and relics are passed on to PlayerTeamSave, and Read gathers
 * everything into one snapshot.
 */
#include "campaign/PlayerRunData.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "campaign/HeldResults.h"
#include "campaign/PlayerTeamSave.h"
#include "campaign/SaveStrings.h"
#include "meta/AchievementManager.h"
#include "platform/Log.h"
#include "platform/store/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {
int32_t ReadInt(const char* key, int32_t fallback) {
    // The held value wins over the stored one, so code running during a battle sees its own latest
    // results.
    if (auto held = HeldResults::Find(key)) return *held;
    // A missing key and a key of another type both read as the fallback: one lookup answers both.
    return PlayerPrefs::GetInt(key, fallback);
}
// A battle's results are held until it is decided; everything else is stored at once.
void WriteResult(const char* key, int32_t value) {
    if (!HeldResults::Write(key, value)) PlayerPrefs::SetInt(key, value);
}
// Both places have to be cleared: a value left in the held set would still be read, and Settle
// would store it again.
void DeleteResult(const char* key) {
    HeldResults::Forget(key);
    PlayerPrefs::DeleteKey(key);
}
std::string ReadString(const char* key, const char* fallback) {
    return PlayerPrefs::GetString(key, fallback);
}
// A stored number read back into its range; a value outside it is said once per key and value.
int32_t InRange(const char* key, int32_t value, int32_t low, int32_t high) {
    // Only the returned value is corrected; the store keeps the bad number until something writes
    // the key. A stored day below DEFAULT_DAY, for instance, reads as DEFAULT_DAY every time.
    if (value >= low && value <= high) return value;
    const int32_t kept = std::clamp(value, low, high);
    const std::string stored = std::to_string(value);
    engine::Log::Once(std::string("run-data-range.") + key + "=" + stored,
                      std::string("Run data: stored \"") + key + "\" = " + stored + " is out of range, read as " +
                          std::to_string(kept));
    return kept;
}
// The stored value plus `count`, without wrapping around on a corrupt store.
int32_t SaturatingAdd(int32_t value, int32_t count) {
    // The sum is made in 64 bits, where two 32-bit numbers cannot overflow, and is then cut back:
    // INT32_MAX plus 1 stays INT32_MAX.
    int64_t sum = static_cast<int64_t>(value) + count;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}
}  // namespace

// Fills in only keys that are missing, so a run already under way keeps its health and money.
void PlayerRunData::Initialize() {
    if (!PlayerPrefs::HasKey(KEY_HEALTH)) SetHealth(GetMaxHealth());
    if (!PlayerPrefs::HasKey(KEY_MONEY)) SetMoney(0);
}

// ---- day ----
int32_t PlayerRunData::GetDay() { return InRange(KEY_DAY, ReadInt(KEY_DAY, DEFAULT_DAY), DEFAULT_DAY, INT32_MAX); }
void PlayerRunData::SetDay(int32_t day) { PlayerPrefs::SetInt(KEY_DAY, day); }
void PlayerRunData::IncrementDay() { SetDay(SaturatingAdd(GetDay(), 1)); }
void PlayerRunData::DeleteDay() { PlayerPrefs::DeleteKey(KEY_DAY); }

// ---- health ----
int32_t PlayerRunData::GetHealth() { return InRange(KEY_HEALTH, ReadInt(KEY_HEALTH, 0), 0, GetMaxHealth()); }
// Stored as given, even below 0 or above the maximum; GetHealth brings it into range.
void PlayerRunData::SetHealth(int32_t health) { WriteResult(KEY_HEALTH, health); }
// The cap applies after the addition: with a maximum of 5, health 4 healed by 3 gives 7 and is
// stored as 5. There is no lower bound here, so a negative count can store a value below 0, which
// reads as 0.
void PlayerRunData::HealHealth(int32_t count) { SetHealth(std::min(GetMaxHealth(), SaturatingAdd(GetHealth(), count))); }
void PlayerRunData::DeleteHealth() { DeleteResult(KEY_HEALTH); }
// Depends on the promotion, so a change of promotion can also change what GetHealth returns for
// the same stored number.
int32_t PlayerRunData::GetMaxHealth() { return GetPromotion() < 2 ? MAX_HEALTH : 5; }

int32_t PlayerRunData::GetLostHealth() { return InRange(KEY_LOST_HEALTH, ReadInt(KEY_LOST_HEALTH, 0), 0, INT32_MAX); }
void PlayerRunData::SetLostHealth(int32_t lost) { WriteResult(KEY_LOST_HEALTH, lost); }
void PlayerRunData::DeleteLostHealth() { DeleteResult(KEY_LOST_HEALTH); }

// ---- money ----
int32_t PlayerRunData::GetMoney() { return InRange(KEY_MONEY, ReadInt(KEY_MONEY, 0), 0, INT32_MAX); }
void PlayerRunData::SetMoney(int32_t money) {
    WriteResult(KEY_MONEY, money);
    // The test is strict: 100 does not count, 101 does. It looks at the new total, not at the
    // amount gained.
    if (money > 100) AchievementManager::GetInstance().SetProgress(AchievementManager::ID::PIGGY_BANK, 1);
}
void PlayerRunData::DeleteMoney() { DeleteResult(KEY_MONEY); }

// ---- promotion ----
int32_t PlayerRunData::GetPromotion() {
    return InRange(KEY_PROMOTION, ReadInt(KEY_PROMOTION, MIN_PROMOTION), MIN_PROMOTION, MAX_PROMOTION);
}
void PlayerRunData::SetPromotion(int32_t promotion) { PlayerPrefs::SetInt(KEY_PROMOTION, promotion); }
void PlayerRunData::DeletePromotion() { PlayerPrefs::DeleteKey(KEY_PROMOTION); }

// ---- squad ----
int32_t PlayerRunData::GetSquadSize() { return ReadInt(KEY_SQUAD_SIZE, 0); }
void PlayerRunData::SetSquadSize(int32_t size) { PlayerPrefs::SetInt(KEY_SQUAD_SIZE, size); }
void PlayerRunData::DeleteSquadSize() { PlayerPrefs::DeleteKey(KEY_SQUAD_SIZE); }

int32_t PlayerRunData::GetSquadSizeUpgrades() { return ReadInt(KEY_SQUAD_SIZE_UPGRADES, 0); }
// Builds on the current value, held or stored, so several upgrades in one battle add up: 1 stored,
// then two calls with 1, leaves 3 held.
void PlayerRunData::AddSquadSizeUpgrades(int32_t count) {
    WriteResult(KEY_SQUAD_SIZE_UPGRADES, SaturatingAdd(GetSquadSizeUpgrades(), count));
}
void PlayerRunData::SetSquadSizeUpgrades(int32_t count) { WriteResult(KEY_SQUAD_SIZE_UPGRADES, count); }
void PlayerRunData::DeleteSquadSizeUpgrades() { DeleteResult(KEY_SQUAD_SIZE_UPGRADES); }
// Promotions above 3 cost one place and upgrades are added on top: at promotion 4 with 2 upgrades
// the result is MAX_SQUAD_SIZE + 1. The upgrade count is read without a range check, so only
// overflow is guarded against here.
int32_t PlayerRunData::GetMaxSquadSize() {
    int32_t base = GetPromotion() <= 3 ? MAX_SQUAD_SIZE : MAX_SQUAD_SIZE - 1;
    return SaturatingAdd(base, GetSquadSizeUpgrades());
}

// ---- map ----
float PlayerRunData::GetMapY() { return PlayerPrefs::HasKey(KEY_MAP_Y) ? PlayerPrefs::GetFloat(KEY_MAP_Y, 0.0f) : 0.0f; }
void PlayerRunData::SetMapY(float y) { PlayerPrefs::SetFloat(KEY_MAP_Y, y); }
void PlayerRunData::DeleteMapY() { PlayerPrefs::DeleteKey(KEY_MAP_Y); }

std::string PlayerRunData::GetPreviousPaths() { return ReadString(KEY_PREVIOUS_PATHS, ""); }
// Appends to one string with "|" between the ids: "a" followed by "b" gives "a|b". The first id
// gets no separator, and an id added twice is listed twice.
void PlayerRunData::AddPreviousPath(const std::string& nodeId) {
    std::string paths = GetPreviousPaths();
    PlayerPrefs::SetString(KEY_PREVIOUS_PATHS, paths.empty() ? nodeId : paths + "|" + nodeId);
}
void PlayerRunData::DeletePreviousPaths() { PlayerPrefs::DeleteKey(KEY_PREVIOUS_PATHS); }

std::string PlayerRunData::GetNextReward() { return ReadString(KEY_NEXT_REWARD, DEFAULT_NEXT_REWARD); }
void PlayerRunData::SetNextReward(const std::string& type) { PlayerPrefs::SetString(KEY_NEXT_REWARD, type); }
void PlayerRunData::DeleteNextReward() { PlayerPrefs::DeleteKey(KEY_NEXT_REWARD); }

// ---- scenes ----
bool PlayerRunData::IsRunScene(const std::string& scene) {
    return scene == "GameScene" || scene == "MapScene" || scene == "ShopScene" || scene == "ChoiceScene";
}
std::string PlayerRunData::GetActiveScene() {
    // Continue opens this scene by name: only the run scenes may come out of the store.
    std::string scene = ReadString(KEY_ACTIVE_SCENE, DEFAULT_ACTIVE_SCENE);
    // An unknown name falls back to the default scene. SetActiveScene does not check, so a new run
    // scene has to be added to IsRunScene or it will never be returned here.
    return IsRunScene(scene) ? scene : std::string(DEFAULT_ACTIVE_SCENE);
}
void PlayerRunData::SetActiveScene(const std::string& type) { PlayerPrefs::SetString(KEY_ACTIVE_SCENE, type); }
void PlayerRunData::DeleteActiveScene() { PlayerPrefs::DeleteKey(KEY_ACTIVE_SCENE); }

int32_t PlayerRunData::GetShopType() { return ReadInt(KEY_SHOP_TYPE, 0); }
void PlayerRunData::SetShopType(int32_t type) { PlayerPrefs::SetInt(KEY_SHOP_TYPE, type); }

std::string PlayerRunData::GetMapNodeType() { return ReadString(KEY_MAP_NODE_TYPE, DEFAULT_MAP_NODE_TYPE); }
void PlayerRunData::SetMapNodeType(const std::string& type) { PlayerPrefs::SetString(KEY_MAP_NODE_TYPE, type); }

int32_t PlayerRunData::GetBoss() {
    int32_t boss = ReadInt(KEY_BOSS, BOSS_MECH_PROTOTYPE);
    // Only two answers are possible: a missing key gives the mech prototype, and any stored number
    // other than its own gives the spider mech.
    return boss == BOSS_MECH_PROTOTYPE ? BOSS_MECH_PROTOTYPE : BOSS_SPIDER_MECH;
}
void PlayerRunData::SetBoss(int32_t boss) { PlayerPrefs::SetInt(KEY_BOSS, boss); }

// ---- casualties: they start at 1 so the victory rank never divides by 0 ----
int32_t PlayerRunData::GetAllyDeaths() { return InRange(KEY_ALLY_DEATHS, ReadInt(KEY_ALLY_DEATHS, DEFAULT_DEATHS), DEFAULT_DEATHS, INT32_MAX); }
void PlayerRunData::SetAllyDeaths(int32_t deaths) { WriteResult(KEY_ALLY_DEATHS, deaths); }
// Because the count starts at 1, the first death stores 2. Anyone who wants the real number of
// deaths has to take 1 off.
void PlayerRunData::IncrementAllyDeaths() { SetAllyDeaths(SaturatingAdd(GetAllyDeaths(), 1)); }
void PlayerRunData::DeleteAllyDeaths() { DeleteResult(KEY_ALLY_DEATHS); }

int32_t PlayerRunData::GetEnemyDeaths() { return InRange(KEY_ENEMY_DEATHS, ReadInt(KEY_ENEMY_DEATHS, DEFAULT_DEATHS), DEFAULT_DEATHS, INT32_MAX); }
void PlayerRunData::SetEnemyDeaths(int32_t deaths) { WriteResult(KEY_ENEMY_DEATHS, deaths); }
// Counts from 1 in the same way as the ally deaths, so the two figures can be compared directly.
void PlayerRunData::IncrementEnemyDeaths() { SetEnemyDeaths(SaturatingAdd(GetEnemyDeaths(), 1)); }
void PlayerRunData::DeleteEnemyDeaths() { DeleteResult(KEY_ENEMY_DEATHS); }

// Asks for the key itself, because GetRewardCards returns an empty string both for a missing key
// and for a stored empty one.
bool PlayerRunData::HasRewardCards() { return PlayerPrefs::HasKey(KEY_REWARD_CARDS); }
std::string PlayerRunData::GetRewardCards() { return ReadString(KEY_REWARD_CARDS, ""); }
void PlayerRunData::SetRewardCards(const std::string& cards) { PlayerPrefs::SetString(KEY_REWARD_CARDS, cards); }
void PlayerRunData::DeleteRewardCards() { PlayerPrefs::DeleteKey(KEY_REWARD_CARDS); }

int32_t PlayerRunData::GetGeneral() { return ReadInt(KEY_GENERAL, 0); }
void PlayerRunData::SetGeneral(int32_t index) { PlayerPrefs::SetInt(KEY_GENERAL, index); }

// Answers true once and leaves the mark in the same call, so asking is also taking. DeleteSave
// does not clear this key, so the mark outlasts a run.
bool PlayerRunData::TakeTutorialMark() {
    if (PlayerPrefs::HasKey(KEY_TUTORIAL)) return false;
    PlayerPrefs::SetInt(KEY_TUTORIAL, 1);
    return true;
}

// ---- the army ----
bool PlayerRunData::HasSlots() { return PlayerPrefs::HasKey(KEY_PLAYER_UNIT_SLOTS); }
// A missing key is parsed as an empty string; use HasSlots to tell whether slots were ever stored.
std::vector<UnitDescription::units> PlayerRunData::GetSlots() {
    return SaveStrings::ParseSlots(PlayerPrefs::GetString(KEY_PLAYER_UNIT_SLOTS, ""), KEY_PLAYER_UNIT_SLOTS);
}
void PlayerRunData::SetSlots(const std::vector<UnitDescription::units>& slots) {
    PlayerPrefs::SetString(KEY_PLAYER_UNIT_SLOTS, SaveStrings::WriteSlots(slots));
}
void PlayerRunData::DeleteSlots() { PlayerPrefs::DeleteKey(KEY_PLAYER_UNIT_SLOTS); }
bool PlayerRunData::HasRoster(int teamId) { return PlayerTeamSave::HasSaveFile(teamId); }
// The optional offBoard list is handed straight to the loader; the callers here that do not need
// it leave it out.
std::vector<UnitPosition> PlayerRunData::GetRoster(int teamId, std::vector<UnitDescription::units>* offBoard) {
    return PlayerTeamSave::LoadFromFile(teamId, offBoard);
}
void PlayerRunData::SetRoster(int teamId, const std::vector<UnitPosition>& roster) {
    PlayerTeamSave::SaveRosterToFile(teamId, roster);
}
bool PlayerRunData::HasRelics(int teamId) { return PlayerTeamSave::HasRelicSaveFile(teamId); }
std::vector<RelicId> PlayerRunData::GetRelics(int teamId) { return PlayerTeamSave::LoadRelicsFromFile(teamId); }
void PlayerRunData::SetRelics(int teamId, const std::vector<RelicId>& relics) {
    PlayerTeamSave::SaveRelicsToFile(teamId, relics);
}

// Goes through the getters, so the snapshot holds battle results not yet stored and numbers
// already brought into range. It is a copy: changing it changes nothing in the store.
RunState PlayerRunData::Read() {
    RunState s;
    s.day = GetDay();
    s.money = GetMoney();
    s.health = GetHealth();
    s.maxHealth = GetMaxHealth();
    s.lostHealth = GetLostHealth();
    s.promotion = GetPromotion();
    s.general = GetGeneral();
    s.boss = GetBoss();
    s.squadSize = GetSquadSize();
    s.squadSizeUpgrades = GetSquadSizeUpgrades();
    s.maxSquadSize = GetMaxSquadSize();
    s.allyDeaths = GetAllyDeaths();
    s.enemyDeaths = GetEnemyDeaths();
    s.mapNodeType = GetMapNodeType();
    s.nextReward = GetNextReward();
    s.activeScene = GetActiveScene();
    s.slots = GetSlots();
    // Team 1 is the allied side and -1 the enemy. Relics are read for the allied side only.
    s.roster = GetRoster(1);
    s.enemyRoster = GetRoster(-1);
    s.relics = GetRelics(1);
    return s;
}

// ---- map draw ----
bool PlayerRunData::HasMapDraw() { return PlayerPrefs::HasKey(KEY_MAP_DRAW); }
std::string PlayerRunData::GetMapDraw() { return ReadString(KEY_MAP_DRAW, ""); }
void PlayerRunData::SetMapDraw(const std::string& draw) { PlayerPrefs::SetString(KEY_MAP_DRAW, draw); }
void PlayerRunData::DeleteMapDraw() { PlayerPrefs::DeleteKey(KEY_MAP_DRAW); }

bool PlayerRunData::HasShopDraw() { return PlayerPrefs::HasKey(KEY_SHOP_DRAW); }
std::string PlayerRunData::GetShopDraw() { return ReadString(KEY_SHOP_DRAW, ""); }
void PlayerRunData::SetShopDraw(const std::string& draw) { PlayerPrefs::SetString(KEY_SHOP_DRAW, draw); }
void PlayerRunData::DeleteShopDraw() { PlayerPrefs::DeleteKey(KEY_SHOP_DRAW); }

bool PlayerRunData::HasChoiceDraw() { return PlayerPrefs::HasKey(KEY_CHOICE_DRAW); }
std::string PlayerRunData::GetChoiceDraw() { return ReadString(KEY_CHOICE_DRAW, ""); }
void PlayerRunData::SetChoiceDraw(const std::string& draw) { PlayerPrefs::SetString(KEY_CHOICE_DRAW, draw); }
void PlayerRunData::DeleteChoiceDraw() { PlayerPrefs::DeleteKey(KEY_CHOICE_DRAW); }

// ---- slot bar ----
void PlayerRunData::RecruitUnit(UnitDescription::units unitType) {
    std::string slots = ReadString(KEY_PLAYER_UNIT_SLOTS, "");
    std::string type = std::to_string(static_cast<int32_t>(unitType));
    // Works on the stored text directly: "3" plus a unit of type 7 becomes "3;7". It looks at
    // neither free places nor duplicates, so a caller that cares about the limit has to ask
    // HasFreeSlot first.
    PlayerPrefs::SetString(KEY_PLAYER_UNIT_SLOTS, slots.empty() ? type : slots + ";" + type);
}

// Walks the stored text piece by piece and compares numbers, without building the slot list. For
// "3;7" and a wanted 7, the first piece fails, the second matches and the walk ends.
bool PlayerRunData::HasUnitInSlots(UnitDescription::units unitType) {
    if (!PlayerPrefs::HasKey(KEY_PLAYER_UNIT_SLOTS)) return false;
    const std::string slots = PlayerPrefs::GetString(KEY_PLAYER_UNIT_SLOTS, "");
    const int32_t wanted = static_cast<int32_t>(unitType);
    // The view points into the local string above, which has to stay alive and unchanged during
    // the walk.
    std::string_view rest(slots);
    while (true) {
        size_t cut = rest.find(';');
        // When no separator is left, cut is npos and the piece is the whole remainder.
        std::string_view piece = rest.substr(0, cut);
        int32_t value = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The number has to fill the piece: "12x" does not match 12, and an empty piece is a parse
        // error, so neither counts as a unit.
        if (ec == std::errc() && end == piece.data() + piece.size() && value == wanted) return true;
        // Checked after the comparison, so that the last piece is still tested before giving up.
        if (cut == std::string_view::npos) return false;
        rest.remove_prefix(cut + 1);
    }
}

bool PlayerRunData::HasFreeSlot() {
    const auto slots = GetSlots();
    // VOID entries stand for empty places, so a long list can still have room: what counts is the
    // number of real units, not the length.
    const auto units = std::count_if(slots.begin(), slots.end(), [](auto t) { return t != UnitDescription::units::VOID; });
    return units < SLOT_BAR_SLOTS;
}

void PlayerRunData::DeleteSave() {
    // Held results go first; otherwise they would still be read in place of the deleted keys, and
    // a later Settle would write them back.
    HeldResults::Drop();
    // Promotion, general, boss, shop type, map node type and the tutorial mark are not in this
    // list and survive. A new key that belongs to a single run has to be added here.
    for (const char* key : {KEY_MONEY, KEY_HEALTH, KEY_LOST_HEALTH, KEY_SQUAD_SIZE, KEY_DAY, KEY_NEXT_REWARD,
                            KEY_SQUAD_SIZE_UPGRADES, KEY_MAP_Y, KEY_PREVIOUS_PATHS, KEY_ACTIVE_SCENE, KEY_ALLY_DEATHS,
                            KEY_ENEMY_DEATHS, KEY_ALLY_ROSTER, KEY_ENEMY_ROSTER, KEY_ALLY_RELICS,
                            KEY_PLAYER_UNIT_SLOTS, KEY_MAP_DRAW, KEY_REWARD_CARDS, KEY_SHOP_DRAW, KEY_CHOICE_DRAW})
        PlayerPrefs::DeleteKey(key);
}

// Call this before the battle writes its first result: holding starts from an empty set, so
// anything still held from earlier is lost.
void PlayerRunData::HoldBattleResults() { HeldResults::Hold(); }
// Does nothing unless results are being held, so a second call after the first stores nothing
// more.
void PlayerRunData::SettleBattleResults() { HeldResults::Settle(); }
// Afterwards the getters return the stored values from before the battle again, as nothing held
// ever reached the store.
void PlayerRunData::DropBattleResults() { HeldResults::Drop(); }
