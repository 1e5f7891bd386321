#pragma once
#include <cstdint>
#include <string>

#include <vector>

#include "battle/GameIds.h"
#include "battle/UnitDescription.h"
#include "battle/UnitPosition.h"
#include "campaign/RunState.h"

// The state of the run under way, kept only in the preference store: every read goes to the store and every
// write is stored at once, so a run can be left at any moment and continued. Values read back are outside
// input and are brought into range where they are read. It is the one writer of the run: the army's saves
// (slot bar, rosters, relics) go through it as values too.
class PlayerRunData {
public:
    static constexpr int32_t MAX_SQUAD_SIZE = 5;
    static constexpr int32_t MAX_HEALTH = 7;
    static constexpr int32_t BOSS_MECH_PROTOTYPE = BattleRun::BOSS_MECH_PROTOTYPE;
    static constexpr int32_t BOSS_SPIDER_MECH = BattleRun::BOSS_SPIDER_MECH;
    static constexpr int32_t MIN_PROMOTION = 0;
    static constexpr int32_t MAX_PROMOTION = 5;

    // Keys of the preference store.
    static constexpr const char* KEY_DAY = "IAPlayerDifficulty";
    static constexpr const char* KEY_MONEY = "Money";
    static constexpr const char* KEY_HEALTH = "Health";
    static constexpr const char* KEY_LOST_HEALTH = "LostHealth";
    static constexpr const char* KEY_SQUAD_SIZE = "SquadSize";
    static constexpr const char* KEY_SQUAD_SIZE_UPGRADES = "SquadSizeUpgrades";
    static constexpr const char* KEY_NEXT_REWARD = "NextReward";
    static constexpr const char* KEY_MAP_Y = "MapY";
    static constexpr const char* KEY_PREVIOUS_PATHS = "PreviousPaths";
    static constexpr const char* KEY_ACTIVE_SCENE = "ActiveScene";
    static constexpr const char* KEY_ALLY_DEATHS = "AllyDeaths";
    static constexpr const char* KEY_ENEMY_DEATHS = "EnemyDeaths";
    static constexpr const char* KEY_BOSS = "Boss";
    static constexpr const char* KEY_SHOP_TYPE = "ShopType";
    static constexpr const char* KEY_MAP_NODE_TYPE = "MapNodeType";
    static constexpr const char* KEY_PROMOTION = "Promotion";
    static constexpr const char* KEY_GENERAL = "General";
    static constexpr const char* KEY_PLAYER_UNIT_SLOTS = "PlayerUnitSlots";
    static constexpr const char* KEY_ALLY_ROSTER = "PlayerTeam_1";
    static constexpr const char* KEY_ENEMY_ROSTER = "PlayerTeam_-1";
    static constexpr const char* KEY_ALLY_RELICS = "PlayerTeamRelics_1";
    static constexpr const char* KEY_ENEMY_RELICS = "PlayerTeamRelics_-1";
    static constexpr const char* KEY_TUTORIAL = "tutorial";
    // The map's draws of the day (today's choices, their rewards and squads), so a closed game reopens the
    // same map.
    static constexpr const char* KEY_MAP_DRAW = "MapDraw";
    // The cards of a won battle whose reward is not taken yet (see RewardStep).
    static constexpr const char* KEY_REWARD_CARDS = "RewardCards";
    // The offers of the shop visit under way (see ShopVisit) and the event drawn for the choice scene
    // (see ChoiceVisit): a closed game reopens the same ones.
    static constexpr const char* KEY_SHOP_DRAW = "ShopDraw";
    static constexpr const char* KEY_CHOICE_DRAW = "ChoiceDraw";
    // Slots of the slot bar; a recruit beyond them is lost when the bar loads.
    static constexpr int32_t SLOT_BAR_SLOTS = 8;

    // Defaults of absent keys.
    static constexpr int32_t DEFAULT_DAY = 1;
    static constexpr const char* DEFAULT_NEXT_REWARD = "NEW_UNIT";
    static constexpr const char* DEFAULT_ACTIVE_SCENE = "GameScene";
    static constexpr const char* DEFAULT_MAP_NODE_TYPE = "SOLDIER";
    static constexpr int32_t DEFAULT_DEATHS = 1;

    // When a battle scene starts: full health and no credits for a run that has none stored yet.
    static void Initialize();

    static int32_t GetDay();  // at least 1
    static void SetDay(int32_t day);
    static void IncrementDay();
    static void DeleteDay();

    static int32_t GetHealth();  // at least 0
    static void SetHealth(int32_t health);  // stored unchanged; callers clamp
    static void HealHealth(int32_t count);
    static void DeleteHealth();
    static int32_t GetMaxHealth();

    static int32_t GetLostHealth();
    static void SetLostHealth(int32_t lost);
    static void DeleteLostHealth();

    static int32_t GetMoney();  // at least 0
    static void SetMoney(int32_t money);  // above 100 completes the piggy bank achievement
    static void DeleteMoney();

    static int32_t GetPromotion();  // 0..5
    static void SetPromotion(int32_t promotion);
    static void DeletePromotion();

    static int32_t GetSquadSize();
    static void SetSquadSize(int32_t size);
    static void DeleteSquadSize();

    static int32_t GetSquadSizeUpgrades();
    static void AddSquadSizeUpgrades(int32_t count);
    static void SetSquadSizeUpgrades(int32_t count);  // a new run's general sets it
    static void DeleteSquadSizeUpgrades();
    static int32_t GetMaxSquadSize();

    static float GetMapY();
    static void SetMapY(float y);
    static void DeleteMapY();

    static std::string GetPreviousPaths();
    static void AddPreviousPath(const std::string& nodeId);
    static void DeletePreviousPaths();

    static bool HasMapDraw();
    static std::string GetMapDraw();
    static void SetMapDraw(const std::string& draw);
    static void DeleteMapDraw();

    static std::string GetNextReward();
    static void SetNextReward(const std::string& type);
    static void DeleteNextReward();

    // One of "GameScene", "MapScene", "ShopScene", "ChoiceScene"; anything else stored reads as "GameScene".
    static std::string GetActiveScene();
    static void SetActiveScene(const std::string& type);
    static void DeleteActiveScene();
    static bool IsRunScene(const std::string& scene);

    static int32_t GetShopType();  // as stored; the shop reads anything but 0 or 1 as 0
    static void SetShopType(int32_t type);

    static bool HasShopDraw();
    static std::string GetShopDraw();
    static void SetShopDraw(const std::string& draw);
    static void DeleteShopDraw();
    static bool HasChoiceDraw();
    static std::string GetChoiceDraw();
    static void SetChoiceDraw(const std::string& draw);
    static void DeleteChoiceDraw();

    static std::string GetMapNodeType();
    static void SetMapNodeType(const std::string& type);

    // BOSS_MECH_PROTOTYPE or BOSS_SPIDER_MECH; any other stored value reads as the spider mech.
    static int32_t GetBoss();
    static void SetBoss(int32_t boss);

    static int32_t GetAllyDeaths();  // at least 1, so the victory rank can divide by it
    static void SetAllyDeaths(int32_t deaths);
    static void IncrementAllyDeaths();
    static void DeleteAllyDeaths();

    static int32_t GetEnemyDeaths();  // at least 1
    static void SetEnemyDeaths(int32_t deaths);
    static void IncrementEnemyDeaths();
    static void DeleteEnemyDeaths();

    // The won battle's reward screen, as RewardStep writes it; absent while none is open.
    static bool HasRewardCards();
    static std::string GetRewardCards();
    static void SetRewardCards(const std::string& cards);
    static void DeleteRewardCards();

    static int32_t GetGeneral();  // as stored; the general table mends numbers outside it
    static void SetGeneral(int32_t index);
    // True when the "tutorial" mark was not stored yet (it is stored now); kept across runs.
    static bool TakeTutorialMark();

    // ---- The army, as values ----
    static bool HasSlots();
    static std::vector<UnitDescription::units> GetSlots();  // one entry per saved slot, VOID for an empty one
    static void SetSlots(const std::vector<UnitDescription::units>& slots);
    static void DeleteSlots();
    static bool HasRoster(int teamId);
    static std::vector<UnitPosition> GetRoster(int teamId, std::vector<UnitDescription::units>* offBoard = nullptr);
    static void SetRoster(int teamId, const std::vector<UnitPosition>& roster);
    static bool HasRelics(int teamId);
    static std::vector<RelicId> GetRelics(int teamId);  // absent reads as none
    static void SetRelics(int teamId, const std::vector<RelicId>& relics);

    // The whole run as one value, read from the store now.
    static RunState Read();

    // Appends a unit to the stored slot bar; it takes the first empty slot when the bar is next loaded.
    static void RecruitUnit(UnitDescription::units unitType);
    // False for an absent string; pieces that are not numbers are skipped.
    static bool HasUnitInSlots(UnitDescription::units unitType);
    // Whether a recruit would find an empty slot when the bar next loads.
    static bool HasFreeSlot();

    // Ends the run: deletes every run key, keeps promotion, general, boss, shop type, node type, tutorial,
    // the music and sound switches and the achievements.
    static void DeleteSave();

    // From the start of a battle's fight to its outcome, its credits, the general's health, the casualties and
    // squad upgrades stay in memory (read back by the getters); settling stores them in one transaction, dropping
    // forgets them (a battle left before its end never counts).
    static void HoldBattleResults();
    static void SettleBattleResults();
    static void DropBattleResults();
};
