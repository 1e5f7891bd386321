#pragma once
#include <map>
#include <string>
#include <vector>

#include "battle/GameIds.h"
#include "battle/UnitDescription.h"
#include "battle/UnitPosition.h"

// What the statistics upload sends about a run that ended, read from the store before the run is deleted.
struct RunStatistics {
    bool taken = false;
    int general = 0;
    int day = 0;
    int money = 0;
    std::vector<RelicId> relics;
    std::vector<UnitPosition> army;       // the stored allied roster
    std::vector<UnitPosition> enemyArmy;  // the stored enemy roster (none on day 1)
    int allyCasualties = 0;
    int enemyCasualties = 0;
    int promotion = 0;
};

// The run a battle belongs to, as the battle sees it: the run's figures, the army's saves as values and the
// run's next steps. The campaign implements it on the stored run and hands it to the battle scene; a battle
// never reaches the store or the scene flow but through it.
class BattleRun {
public:
    virtual ~BattleRun() = default;

    // ---- The run's figures ----------------------------------------------------------------------
    virtual int GetDay() const = 0;
    virtual int GetPromotion() const = 0;
    virtual int GetBoss() const = 0;
    virtual int GetHealth() const = 0;  // the general's
    virtual int GetMaxHealth() const = 0;
    virtual int GetLostHealth() const = 0;
    virtual int GetMoney() const = 0;
    virtual int GetSquadSize() const = 0;
    virtual int GetMaxSquadSize() const = 0;
    virtual std::string GetMapNodeType() const = 0;
    bool IsBossBattle() const { return IsBossBattle(GetDay()); }
    bool IsLastDay() const { return IsLastDay(GetDay()); }
    static constexpr int LAST_DAY = 28;
    // Values of the run's final boss.
    static constexpr int BOSS_MECH_PROTOTYPE = 0;
    static constexpr int BOSS_SPIDER_MECH = 1;
    static bool IsBossBattle(int day) { return day % 7 == 0; }
    static bool IsLastDay(int day) { return day > LAST_DAY - 1; }

    // ---- Changes, each stored at once ------------------------------------------------------------
    // A battle scene opens: full health and no credits for a run that has none yet.
    virtual void Initialize() = 0;
    virtual void SetActiveScene(const std::string& scene) = 0;
    virtual void SetSquadSize(int size) = 0;
    virtual void GainMoney(int amount) = 0;
    // The general loses `amount` health (never below 0); the run's lost-health total grows by it.
    virtual void DamageGeneral(int amount) = 0;
    virtual void HealGeneral(int amount) = 0;
    virtual void AddSquadSizeUpgrades(int count) = 0;
    // A unit of `team` died: the run's casualty counter of that side.
    virtual void CountCasualty(int team) = 0;
    virtual void AddAchievementProgress(AchievementId id, int amount) = 0;
    virtual void SetAchievementProgress(AchievementId id, int value) = 0;
    // True the first time it is asked (the welcome text is shown once), false ever after.
    virtual bool TakeTutorialMark() = 0;

    // ---- The army's saves, as values --------------------------------------------------------------
    virtual bool HasRoster(int team) const = 0;
    // The stored roster in stored order; `offBoard` gets the types of entries saved off the board.
    virtual std::vector<UnitPosition> LoadRoster(int team, std::vector<UnitDescription::units>* offBoard = nullptr) const = 0;
    virtual void SaveRoster(int team, const std::vector<UnitPosition>& roster) = 0;
    virtual bool HasRelics(int team) const = 0;
    virtual std::vector<RelicId> LoadRelics(int team) const = 0;
    virtual void SaveRelics(int team, const std::vector<RelicId>& relics) = 0;
    // The stored allied roster: the reward overlay's questions and its upgrade.
    virtual bool HasUnitTypeInRoster(UnitDescription::units type) const = 0;
    virtual std::map<UnitDescription::units, int> GetRosterRecap() const = 0;
    virtual bool TryUpgradeRosterUnit(UnitDescription::units oldType, UnitDescription::units newType) = 0;

    // ---- The run's next steps ---------------------------------------------------------------------
    // What the statistics upload would send, read before a defeat deletes the run.
    virtual RunStatistics TakeStatistics(const std::vector<RelicId>& relics) const = 0;
    // The run is over: every run save goes (promotion, general and achievements stay).
    virtual void DeleteSave() = 0;
    // The campaign is won: its record (figures, achievements, statistics) is taken and the run ended at
    // once, before the victory screen opens; the screen shows the record.
    virtual void EndWonCampaign() = 0;
    // A won battle is left: the enemy save goes, the day advances.
    virtual void AdvanceAfterWin() = 0;
    // A fought battle's results (credits, the general's health, casualties, squad upgrades) stay in memory from
    // the first turn until its outcome settles them, in the same transaction as the step after it; a battle
    // left before then leaves the stored run as it was. A run kept in memory has nothing to hold.
    virtual void HoldResults() {}
    virtual void SettleResults() {}
    virtual void DropResults() {}
    // The scene a lost run goes on to; when it is not built, a new run is begun and the battle scene named.
    virtual std::string SceneAfterDefeat() = 0;
    // The scene a won battle goes on to ("MapScene", or the next battle while there is no map).
    virtual std::string SceneAfterWin() const = 0;
    // Through the scene master's transition; false while another change is under way.
    virtual bool ChangeScene(const std::string& scene) = 0;
};
