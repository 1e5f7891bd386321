/*
 * Turns the stored run into a victory record, advances the achievements and deletes the save. Take
 * copies the run's figures and statistics out first, because the deletion ends what they are read
 * from. The result can then wait in one process-wide slot, filled by Hold, inspected by PeekHeld
 * and emptied by TakeHeld.
 */
#include "campaign/victory/VictoryRecord.h"

#include "campaign/PlayerRunData.h"
#include "campaign/RunFlow.h"
#include "meta/AchievementManager.h"
#include "platform/Log.h"
#include "platform/store/PlayerPrefs.h"

namespace {
constexpr int TEAM_ALLY = 1;

std::optional<VictoryRecord>& Held() {
    static std::optional<VictoryRecord> held;
    return held;
}

// A run exists as long as the three saves the menu's continue needs are there.
bool HasRun() {
    return engine::PlayerPrefs::HasKey(PlayerRunData::KEY_ALLY_ROSTER) &&
           engine::PlayerPrefs::HasKey(PlayerRunData::KEY_ALLY_RELICS) &&
           engine::PlayerPrefs::HasKey(PlayerRunData::KEY_PLAYER_UNIT_SLOTS);
}
}  // namespace

RunStatistics VictoryRecord::TakeVictoryStatistics() {
    // Must run while the save still exists; a day of 12 goes out as 13.
    RunStatistics s = RunFlow::TakeStatistics(PlayerRunData::GetRelics(TEAM_ALLY));
    s.day += 1;
    s.enemyArmy.clear();
    return s;
}

VictoryRecord VictoryRecord::Take() {
    VictoryRecord r;
    if (!HasRun()) {
        engine::Log::Warning("Victory screen opened with no run stored: nothing recorded");
        return r;
    }
    const RunState run = PlayerRunData::Read();
    r.hadRun = true;
    r.day = run.day;
    r.allyDeaths = run.allyDeaths;
    r.enemyDeaths = run.enemyDeaths;
    r.money = run.money;
    r.health = run.health;
    r.promotion = run.promotion;
    r.statistics = TakeVictoryStatistics();

    // Groups the achievement progress and the deletion below, so that they reach the store
    // together.
    engine::PlayerPrefs::Batch together;
    AchievementManager& achievements = AchievementManager::GetInstance();
    // The level achievement that follows is found by offset: promotion 0 advances PROMOTION_1,
    // promotion 1 the value after it.
    achievements.AddProgress(AchievementId::BEAT_FINAL_BOSS, 1);
    // Winning on a level opens the next one; the last level opens nothing more.
    if (run.promotion < PlayerRunData::MAX_PROMOTION)
        achievements.AddProgress(
            static_cast<AchievementId>(static_cast<int>(AchievementId::PROMOTION_1) + run.promotion), 1);
    RunFlow::DeleteSave();
    engine::Log::Info("Campaign won on day " + std::to_string(r.day) + ": run recorded and deleted");
    return r;
}

void VictoryRecord::Hold(const VictoryRecord& record) { Held() = record; }

const std::optional<VictoryRecord>& VictoryRecord::PeekHeld() { return Held(); }

std::optional<VictoryRecord> VictoryRecord::TakeHeld() {
    std::optional<VictoryRecord> record = std::move(Held());
    // A moved-from optional still counts as holding a value, so without the reset a second call
    // would return a hollow record.
    Held().reset();
    return record;
}
