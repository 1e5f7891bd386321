// The controller plays on the run it is handed: a whole battle on a run kept in memory leaves the store alone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "battle/GameManager.h"
#include "battle/GridManager.h"
#include "battle/MemoryRun.h"
#include "effects/RelicId.h"
#include "meta/AchievementId.h"
#include "behaviours/UnitTemplates.h"
#include "events/EventQueueManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/store/PlayerPrefs.h"

using Units = UnitDescription::units;

namespace {

// Builds the engine, board and controller by hand, with the controller owning a run kept in
// memory.
class HandedRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::InitForTests(3);
        engine::Log::SetQuiet(true);
        RegisterUnitTemplates();
        EventQueueManager::GetInstance()->Initialize();
        engine::CreateObject("Board")->AddComponent<GridManager>();
        // The controller takes ownership of the run, so the raw pointer is taken before the move.
        // It serves the checks and is good only while the controller lives.
        auto owned = std::make_unique<MemoryRun>();
        run = owned.get();
        game = engine::CreateObject("GameManager")->AddComponent<GameManager>(std::move(owned));
        // Set before the pending starts run, so the controller starts with the scene setup
        // switched off.
        game->sceneSetup = false;
        engine::World::Get().RunPendingStarts();
    }
    void TearDown() override {
        EventQueueManager::GetInstance()->Initialize();
        engine::World::Get().DestroyAll();
    }
    // Advances the game in fixed steps until the condition holds or the simulated time is used up.
    // The condition is tested before each frame and once more at the end, so false means it does
    // not hold when time runs out.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / engine::Time::fixedDeltaTime) && !done(); ++i)
            engine::Engine::Get().Frame(engine::Time::fixedDeltaTime);
        return done();
    }

    MemoryRun* run = nullptr;
    GameManager* game = nullptr;
};

TEST_F(HandedRunTest, AWonBattlePaysAndSavesIntoTheHandedRun) {
    EXPECT_EQ(run->activeScene, "GameScene");
    ASSERT_NE(game->Planning().AddAlliedUnit(Units::SOLDIER, {0, 3}), nullptr);
    EXPECT_EQ(run->squadSize, 1) << "placing adds the unit's cost";
    EXPECT_TRUE(game->CanStartBattle());
    engine::World::Get().RunPendingStarts();
    game->NextDay();
    // The roster is saved under the day, 1 here, at the moment the battle starts.
    EXPECT_EQ(run->LoadRoster(1), (std::vector<UnitPosition>{{Units::SOLDIER, 0, 3}})) << "the army as placed";

    // No enemy stands: the battle ends at once, the survivor earns a credit and the battle is won.
    ASSERT_TRUE(RunUntil([this] { return run->achievements.count(AchievementId::REACH_DAY_8) > 0; }, 10.0f))
        << "the outcome was never decided";
    EXPECT_TRUE(game->hasBattleEnded);
    EXPECT_EQ(game->GetTurn(), 0) << "no turn was needed";
    EXPECT_EQ(run->money, 1);
    EXPECT_EQ(run->health, 7);
    EXPECT_EQ(run->achievements[AchievementId::REACH_DAY_8], 2) << "won on day 1";
    // These are the keys a run in the store would leave behind; finding one would mean the battle
    // bypassed the handed run.
    for (const char* key : {"Money", "Health", "SquadSize", "ActiveScene", "PlayerTeam_1", "PlayerTeamRelics_1"})
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;

    // Plants an enemy roster under -1, so the check below shows that moving on removes it instead
    // of passing trivially.
    run->SaveRoster(-1, {{Units::SOLDIER, 12, 3}});
    game->alliedTeam->AddRelic(RelicId::PIGGY_BANK);
    game->NextBattle();
    EXPECT_EQ(run->day, 2);
    EXPECT_FALSE(run->HasRoster(-1)) << "the next battle's enemies come from the map";
    // The run held 1 after the win, so moving on to the next battle added 2.
    EXPECT_EQ(run->money, 3) << "the piggy bank pays into the handed run";
}

}  // namespace
