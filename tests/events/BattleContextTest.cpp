// Events, units and behaviours reach the battle only through the context they are handed: with a stand-in
// battle on a run kept in memory, and no battle controller or store behind it, they still play out.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/BattleContext.h"
#include "battle/GridManager.h"
#include "battle/MemoryRun.h"
#include "battle/PlayerTeam.h"
#include "battle/Unit.h"
#include "behaviours/UnitTemplates.h"
#include "effects/Relic.h"
#include "effects/RelicId.h"
#include "meta/AchievementId.h"
#include "events/BossVictoryDialogueEvent.h"
#include "events/DamageGeneralEvent.h"
#include "events/EventQueueManager.h"
#include "events/MoneyEvent.h"
#include "events/SpawnUnitEvent.h"
#include "events/TriggerBattleEndEvent.h"
#include "events/TriggerBattleStartEvent.h"
#include "events/TurnEndEvent.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/store/PlayerPrefs.h"
#include "EventTestUtil.h"

using Units = UnitDescription::units;
using R = Relic::ID;

namespace {

// A battle with a board and two sides and nothing else: every report is counted.
class FakeBattle : public BattleContext {
public:
    // Set in SetUp and held by the engine's world, whose DestroyAll in TearDown ends it; the
    // battle only points at it.
    GridManager* board = nullptr;
    PlayerTeam allies{PlayerTeam::TEAM_ALLY}, enemies{PlayerTeam::TEAM_ENEMY};
    MemoryRun run;
    std::vector<Unit*> destroyed;
    int generalDamaged = 0, turnEnds = 0, startTexts = 0, decided = 0, won = 0, cleared = 0;
    bool hasDialogueBox = false;
    // The last event that asked for the upgrade dialogue. The queue owns it, so this is a borrowed
    // pointer through which a test can answer in the player's place.
    CallbackEvent* dialogue = nullptr;

    GridManager* Board() const override { return board; }
    PlayerTeam* GetPlayerTeamFromId(int id) const override {
        // The interface is const but hands out a side that callers may change. The sides are held
        // by value here, so the const has to be cast away.
        auto* self = const_cast<FakeBattle*>(this);
        // An id that is neither side gives null, which HasRelic below turns into "no relic".
        return id == PlayerTeam::TEAM_ALLY ? &self->allies : id == PlayerTeam::TEAM_ENEMY ? &self->enemies : nullptr;
    }
    bool HasRelic(int team, R relic) const override {
        const PlayerTeam* side = GetPlayerTeamFromId(team);
        return side && side->HasRelic(relic);
    }
    // Fixed answers: out of planning, not over and free to start, so events and units find a
    // battle in progress.
    bool IsPlanningPhase() const override { return false; }
    bool HasBattleEnded() const override { return false; }
    bool CanStartBattle() const override { return true; }
    int GetTurn() const override { return 0; }
    engine::AudioSource* GetAudioSource() const override { return nullptr; }
    void OnUnitDestroyed(Unit* unit) override { destroyed.push_back(unit); }
    void OnGeneralDamaged() override { ++generalDamaged; }
    void OnTurnEnd() override { ++turnEnds; }
    void ShowBattleStartText() override { ++startTexts; }
    // Passed on to the run instead of being counted, so settling changes the same MemoryRun that
    // the tests read.
    void SettleBattleResults() override { Run().SettleResults(); }
    void DecideBattleOutcome() override { ++decided; }
    void TriggerBattleWon() override { ++won; }
    // The return value tells the event whether a box took it over. On false the event wins the
    // battle itself at once; on true it waits for Callback.
    bool ShowSquadUpgradeDialogue(CallbackEvent* evt) override {
        dialogue = evt;
        return hasDialogueBox;
    }
    void ClearUnitSelection() override { ++cleared; }
    BattleRun& Run() override { return run; }
};

class BattleContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::InitForTests(1);
        engine::Log::SetQuiet(true);
        UnitDescription::Initialize();
        Relic::Initialize();
        RegisterUnitTemplates();
        queue = EventQueueManager::GetInstance();
        // GetInstance hands every test the same queue, so it is reset and then pointed at this
        // test's battle before anything is queued.
        queue->Initialize();
        queue->SetContext(&battle);
        battle.board = engine::CreateObject("Board")->AddComponent<GridManager>();
        // Units take their context from the board that adds them, so this link has to be in place
        // before the first unit is placed.
        battle.board->context = &battle;
    }
    void TearDown() override {
        // The queue outlives the fixture while the battle is a member of it. Without clearing the
        // context the queue would keep pointing at a destroyed battle.
        queue->Initialize();
        queue->SetContext(nullptr);
        engine::World::Get().DestroyAll();
    }
    // Puts a unit on the board and on its side's roster, then runs its start step so its stats can
    // be read on return. The team must be one of the two sides, since the looked-up side is used
    // without a null check. Returns null when the board adds no unit.
    Unit* Place(Units type, int team, Vector2Int cell) {
        Unit* u = battle.board->AddUnit(type, team, cell);
        if (u) battle.GetPlayerTeamFromId(team)->AddUnit(u);
        engine::World::Get().RunPendingStarts();
        return u;
    }
    // Nothing of the run may have gone to the store.
    void ExpectStoreUntouched() {
        for (const char* key : {"Money", "Health", "LostHealth", "SquadSizeUpgrades", "AllyDeaths", "EnemyDeaths"})
            EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
    }

    FakeBattle battle;
    EventQueueManager* queue = nullptr;
};

TEST_F(BattleContextTest, EventsReportToTheBattleTheQueuePlays) {
    battle.run.health = 6;
    queue->QueueEvent(std::make_unique<TriggerBattleStartEvent>());
    queue->QueueEvent(std::make_unique<MoneyEvent>(engine::Vector3{2, 3, 0}, 3));
    queue->QueueEvent(std::make_unique<DamageGeneralEvent>(engine::Vector3{9, 3, 0}, 2));
    queue->QueueEvent(std::make_unique<TurnEndEvent>());
    queue->QueueEvent(std::make_unique<TriggerBattleEndEvent>());
    ASSERT_GT(eventtest::UpdatesUntilEmpty(), 0);

    // Each event left its mark once: 3 money from nothing, and a general hit for 2 who falls from
    // 6 to 4 with the same 2 booked as lost health.
    EXPECT_EQ(battle.startTexts, 1);
    EXPECT_EQ(battle.run.money, 3);
    EXPECT_EQ(battle.run.health, 4);
    EXPECT_EQ(battle.run.lostHealth, 2);
    EXPECT_EQ(battle.generalDamaged, 1);
    EXPECT_EQ(battle.turnEnds, 1);
    EXPECT_EQ(battle.decided, 1);
    ExpectStoreUntouched();
}

TEST_F(BattleContextTest, TheBossVictoryWaitsForTheBattlesDialogueBoxIfItHasOne) {
    for (bool box : {false, true}) {
        SCOPED_TRACE(box);
        battle.hasDialogueBox = box;
        // The battle lives through both passes, so the counters go back to zero to make each pass
        // expect the same numbers.
        battle.won = 0;
        battle.run.squadSizeUpgrades = 0;
        queue->QueueEvent(std::make_unique<BossVictoryDialogueEvent>());
        queue->Update(0.02f);
        // The squad upgrade is granted in the first update, before anyone answers the dialogue,
        // and with or without a box.
        EXPECT_EQ(battle.run.squadSizeUpgrades, 1);
        ASSERT_NE(battle.dialogue, nullptr);
        EXPECT_EQ(battle.won, box ? 0 : 1);
        // Plays the part of the player closing the box; only then is the win reported.
        if (box) battle.dialogue->Callback();
        EXPECT_EQ(battle.won, 1);
        EXPECT_EQ(eventtest::UpdatesUntilEmpty(), 1);
    }
    ExpectStoreUntouched();
}

TEST_F(BattleContextTest, ASpawnJoinsTheSideOfTheBattleThatPlaysIt) {
    queue->QueueEvent(std::make_unique<SpawnUnitEvent>(Units::SOLDIER, PlayerTeam::TEAM_ENEMY, Vector2Int{10, 2}));
    ASSERT_GT(eventtest::UpdatesUntilEmpty(), 0);
    ASSERT_EQ(battle.enemies.units.size(), 1u);
    EXPECT_EQ(battle.enemies.units[0]->context, &battle) << "the board hands its battle to the units it adds";
}

TEST_F(BattleContextTest, UnitsAskTheirBattleForRelicsAndReportTheirEnd) {
    battle.allies.AddRelic(R::HIGH_MORALE);
    // The relic's limit lies between these two: at 7 general health a commando gets 2 more health
    // and 1 more strength, at 6 it keeps its catalogue values.
    struct Case {
        int generalHealth;
        int maxHealth, strength;  // a commando: 4 and 3 in the catalogue
    } cases[] = {{7, 6, 4}, {6, 4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.generalHealth);
        // Set before the unit is placed, so its start step already sees this general health.
        battle.run.health = c.generalHealth;
        // The row comes from the health, 7 giving row 2 and 6 giving row 1, so the two commandos
        // don't compete for one cell.
        Unit* commando = Place(Units::COMMANDO, PlayerTeam::TEAM_ALLY, {1, c.generalHealth - 5});
        ASSERT_NE(commando, nullptr);
        EXPECT_TRUE(commando->HasRelic(R::HIGH_MORALE));
        EXPECT_EQ(commando->GetMaxHealth(), c.maxHealth);
        EXPECT_EQ(commando->GetStrength(), c.strength);
    }

    Unit* enemy = Place(Units::SOLDIER, PlayerTeam::TEAM_ENEMY, {9, 4});
    ASSERT_NE(enemy, nullptr);
    EXPECT_FALSE(enemy->HasRelic(R::HIGH_MORALE)) << "the other side holds none";
    // OnDeath is called by hand and the queue is not updated, so the reports checked below come
    // from the unit itself and not from a DeathEvent.
    enemy->Kill();
    enemy->OnDeath();
    EXPECT_EQ(battle.destroyed, (std::vector<Unit*>{enemy}));
    EXPECT_EQ(battle.run.enemyDeaths, 1);
    EXPECT_EQ(battle.run.allyDeaths, 0);
    EXPECT_EQ(battle.run.achievements[AchievementId::KILL_150_SOLDIERS], 1);
    ExpectStoreUntouched();
}

TEST_F(BattleContextTest, UnarmouredEnemiesAreTougherFromTheRunsThirdPromotion) {
    // Promotion 2 against 3 brackets the step from 4 to 6 health, and the ally at promotion 3
    // shows that the bonus stays with the enemy side.
    struct Case {
        int promotion, team;
        int maxHealth;  // a soldier: 4 in the catalogue
    } cases[] = {{2, PlayerTeam::TEAM_ENEMY, 4}, {3, PlayerTeam::TEAM_ENEMY, 6}, {3, PlayerTeam::TEAM_ALLY, 4}};
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(row);
        battle.run.promotion = c.promotion;
        // row++ gives every case a fresh row, as units from earlier cases stay on the board.
        Unit* u = Place(Units::SOLDIER, c.team, {c.team == PlayerTeam::TEAM_ALLY ? 0 : 12, row++});
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->GetMaxHealth(), c.maxHealth);
    }
}

}  // namespace
