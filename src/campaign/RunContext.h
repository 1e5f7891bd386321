#pragma once
#include "battle/GameIds.h"
#include "battle/BattleRun.h"

// The run as a battle sees it, on the stored run: figures and changes through PlayerRunData (stored at
// once), the army's saves as values, the road on through RunFlow. The battle scene's builder, the sandbox
// and the test fixture hand one to the battle controller.
class RunContext : public BattleRun {
public:
    // Connects the roster's upgrade notices to the pre-battle queue.
    RunContext();

    int GetDay() const override;
    int GetPromotion() const override;
    int GetBoss() const override;
    int GetHealth() const override;
    int GetMaxHealth() const override;
    int GetLostHealth() const override;
    int GetMoney() const override;
    int GetSquadSize() const override;
    int GetMaxSquadSize() const override;
    std::string GetMapNodeType() const override;

    void Initialize() override;
    void SetActiveScene(const std::string& scene) override;
    void SetSquadSize(int size) override;
    void GainMoney(int amount) override;
    void DamageGeneral(int amount) override;
    void HealGeneral(int amount) override;
    void AddSquadSizeUpgrades(int count) override;
    void CountCasualty(int team) override;
    void AddAchievementProgress(AchievementId id, int amount) override;
    void SetAchievementProgress(AchievementId id, int value) override;
    bool TakeTutorialMark() override;

    bool HasRoster(int team) const override;
    std::vector<UnitPosition> LoadRoster(int team, std::vector<UnitDescription::units>* offBoard) const override;
    void SaveRoster(int team, const std::vector<UnitPosition>& roster) override;
    bool HasRelics(int team) const override;
    std::vector<RelicId> LoadRelics(int team) const override;
    void SaveRelics(int team, const std::vector<RelicId>& relics) override;
    bool HasUnitTypeInRoster(UnitDescription::units type) const override;
    std::map<UnitDescription::units, int> GetRosterRecap() const override;
    bool TryUpgradeRosterUnit(UnitDescription::units oldType, UnitDescription::units newType) override;

    RunStatistics TakeStatistics(const std::vector<RelicId>& relics) const override;
    void HoldResults() override;
    void SettleResults() override;
    void DropResults() override;
    void DeleteSave() override;
    void EndWonCampaign() override;
    void AdvanceAfterWin() override;
    std::string SceneAfterDefeat() override;
    std::string SceneAfterWin() const override;
    bool ChangeScene(const std::string& scene) override;
};
