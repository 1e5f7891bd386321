/*
 * Implements the run interface over plain public fields, so a caller can set up a state directly
 * and read back what a battle did to it. Rosters and relics sit in maps keyed by team number; the
 * statistics read 1 as the army and -1 as the enemy army. Loads hand out copies, so a change to a
 * loaded list reaches the run through a save call. Scene changes are refused, and deleting the
 * save merely raises a flag and leaves the figures readable.
 */
#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleRun.h"

// A run kept in memory only: the figures a battle reads and changes, the saves as plain values, no scene
// to go on to. What a battle plays on when it is handed no run, and a stand-in run for tests.
class MemoryRun : public BattleRun {
public:
    int day = 1;
    int promotion = 0;
    int boss = BOSS_MECH_PROTOTYPE;
    int health = 7;
    int maxHealth = 7;
    int lostHealth = 0;
    int money = 0;
    int squadSize = 0;
    int maxSquadSize = 5;
    // Kept apart from the base maximum and added on reading: a base of 5 with 2 upgrades gives 7.
    int squadSizeUpgrades = 0;
    int allyDeaths = 0;
    int enemyDeaths = 0;
    std::string mapNodeType = "SOLDIER";
    std::string activeScene;
    std::map<int, std::vector<UnitPosition>> rosters;
    std::map<int, std::vector<RelicId>> relics;
    std::map<AchievementId, int> achievements;
    bool deleted = false;
    bool tutorialSeen = false;

    int GetDay() const override { return day; }
    int GetPromotion() const override { return promotion; }
    int GetBoss() const override { return boss; }
    int GetHealth() const override { return health; }
    int GetMaxHealth() const override { return maxHealth; }
    int GetLostHealth() const override { return lostHealth; }
    int GetMoney() const override { return money; }
    int GetSquadSize() const override { return squadSize; }
    int GetMaxSquadSize() const override { return maxSquadSize + squadSizeUpgrades; }
    std::string GetMapNodeType() const override { return mapNodeType; }

    void Initialize() override {}
    void SetActiveScene(const std::string& scene) override { activeScene = scene; }
    void SetSquadSize(int size) override { squadSize = size; }
    void GainMoney(int amount) override { money += amount; }
    // Health stops at 0 but lostHealth takes the full amount: a hit of 10 at health 7 leaves 0
    // health and adds 10.
    void DamageGeneral(int amount) override {
        health = std::max(0, health - amount);
        lostHealth += amount;
    }
    // Healing stops at maxHealth and leaves lostHealth as it was: with a maximum of 7, 6 plus 3
    // gives 7.
    void HealGeneral(int amount) override { health = std::min(maxHealth, health + amount); }
    void AddSquadSizeUpgrades(int count) override { squadSizeUpgrades += count; }
    // A team number other than 1 counts as an enemy death.
    void CountCasualty(int team) override { ++(team == 1 ? allyDeaths : enemyDeaths); }
    void AddAchievementProgress(AchievementId id, int amount) override { achievements[id] += amount; }
    void SetAchievementProgress(AchievementId id, int value) override { achievements[id] = value; }
    // The exchange sets the mark and hands back its old value, so the first call answers true and
    // later ones false.
    bool TakeTutorialMark() override { return !std::exchange(tutorialSeen, true); }

    // A saved empty roster still counts as present, since the test is on the key.
    bool HasRoster(int team) const override { return rosters.count(team) > 0; }
    std::vector<UnitPosition> LoadRoster(int team, std::vector<UnitDescription::units>* = nullptr) const override {
        auto it = rosters.find(team);
        return it == rosters.end() ? std::vector<UnitPosition>{} : it->second;
    }
    void SaveRoster(int team, const std::vector<UnitPosition>& roster) override { rosters[team] = roster; }
    bool HasRelics(int team) const override { return relics.count(team) > 0; }
    std::vector<RelicId> LoadRelics(int team) const override {
        auto it = relics.find(team);
        return it == relics.end() ? std::vector<RelicId>{} : it->second;
    }
    void SaveRelics(int team, const std::vector<RelicId>& list) override { relics[team] = list; }
    bool HasUnitTypeInRoster(UnitDescription::units type) const override { return GetRosterRecap().count(type) > 0; }
    std::map<UnitDescription::units, int> GetRosterRecap() const override {
        std::map<UnitDescription::units, int> recap;
        for (const auto& p : LoadRoster(1)) ++recap[p.type];
        return recap;
    }
    bool TryUpgradeRosterUnit(UnitDescription::units oldType, UnitDescription::units newType) override {
        // Works on the stored roster by reference and stops at the first match: with two units of
        // the old type, one keeps it.
        for (auto& p : rosters[1])
            if (p.type == oldType) {
                p.type = newType;
                return true;
            }
        return false;
    }

    RunStatistics TakeStatistics(const std::vector<RelicId>& list) const override {
        RunStatistics s;
        s.taken = true;
        s.day = day;
        s.money = money;
        s.relics = list;
        s.army = LoadRoster(1);
        s.enemyArmy = LoadRoster(-1);
        s.allyCasualties = allyDeaths;
        s.enemyCasualties = enemyDeaths;
        s.promotion = promotion;
        return s;
    }
    void DeleteSave() override { deleted = true; }
    void EndWonCampaign() override { deleted = true; }
    void AdvanceAfterWin() override {
        // The beaten enemy roster must go, or HasRoster(-1) would still answer true on the next
        // day. The allied roster stays.
        rosters.erase(-1);
        ++day;
    }
    std::string SceneAfterDefeat() override { return ""; }
    std::string SceneAfterWin() const override { return ""; }
    bool ChangeScene(const std::string&) override { return false; }
};
