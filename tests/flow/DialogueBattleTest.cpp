// The commander's dialogue box in a battle: it keeps taps off the board and holds the boss battle's end.
#include <gtest/gtest.h>

#include "campaign/PlayerRunData.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/dialogue/DialogueBox.h"
#include "presentation/dialogue/DialogueManager.h"
#include "presentation/dialogue/DialogueTestUtil.h"
#include "presentation/hud/HudHooks.h"
#include "support/BattleFixture.h"
#include "support/TestUnits.h"

using namespace battletest;
using U = UnitDescription::units;

namespace {

// Plays battles in fixed steps with a dialogue box on the main canvas and a plain object as the
// win overlay, so a win shows as that object turning active. Taps enter at screen points, and the
// tests then look at the selection, the darkness of the board, the overlay and the campaign data.
// The base fixture must be set up first, since the lines after it use its canvas and its game. The
// parameterised tests at the end reuse this set-up to check which campaign days bring up a text.
class DialogueBattleTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        PlayerRunData::Initialize();
        dialogue = BuildDialogueBox(&engine::Canvas::Main()->transform());
        won = engine::CreateObject("WonOverlay");
        won->SetActive(false);
        Game().battleWonOverlay = won;
    }
    void TearDown() override {
        HudHooks::Reset();
        BattleFixture::TearDown();
    }
    engine::Vector2 ScreenOf(Vector2Int cell) { return engine::Camera::main().WorldToScreenPoint(Grid().CellToWorld(cell)); }
    // Taps through the box until it is closed; false if it stayed open.
    bool TapThrough(int maxTaps = 20) {
        // The cap on taps ends the loop when the box refuses to close, so the caller gets false
        // instead of a hang.
        for (int i = 0; i < maxTaps && dialogue->IsOpen(); ++i) dialoguetest::TapAt({960, 300});
        return !dialogue->IsOpen();
    }

    DialogueManager* dialogue = nullptr;
    engine::GameObject* won = nullptr;
};

TEST_F(DialogueBattleTest, TapsAdvanceTheOpenBoxAndNeverReachTheBoard) {
    PlayerRunData::SetDay(3);
    Unit* soldier = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {1, 2});
    world->RunStarts();
    ASSERT_TRUE(Game().IsPlanningPhase());

    // A single line needs two taps: one finishes the text, the next closes the box.
    dialogue->Show({"Listen up."});
    EXPECT_TRUE(Grid().HasTileDarkOverlay()) << "the board is darkened while the commander talks";
    Grid().HideTileDarkOverlay();  // what a change of the planning selection does
    world->Step();
    EXPECT_TRUE(Grid().HasTileDarkOverlay()) << "and stays dark while the box is open";
    // The tap lands on the soldier's own cell, so a tap that leaked through the box would select
    // it.
    dialoguetest::TapAt(ScreenOf({1, 2}));
    EXPECT_EQ(Game().Planning().selectedUnit.Get(), nullptr) << "the tap finished the line instead";
    EXPECT_TRUE(dialogue->IsOpen());
    dialoguetest::TapAt(ScreenOf({1, 2}));  // closes
    EXPECT_FALSE(dialogue->IsOpen());
    EXPECT_FALSE(Grid().HasTileDarkOverlay());
    EXPECT_EQ(Game().Planning().selectedUnit.Get(), nullptr) << "nor did the closing tap";

    // The same point once more: it proves that the empty selections above came from the box and
    // not from a tap that missed the soldier.
    dialoguetest::TapAt(ScreenOf({1, 2}));
    EXPECT_EQ(Game().Planning().selectedUnit.Get(), soldier) << "with the box closed the board takes taps again";
}

TEST_F(DialogueBattleTest, AFlawlessBossBattleWaitsForTheUpgradeDialogueThenWins) {
    PlayerRunData::SetDay(14);
    world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {1, 1});
    Unit* enemy = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {12, 1});
    world->StartBattle();
    enemy->Damage(100);

    // Stops on the overlay as well, so a win without a dialogue fails at the next assertion
    // instead of using up all 3000 steps (60 s).
    for (int i = 0; i < 3000 && !dialogue->IsOpen() && !won->activeSelf(); ++i) world->Step();
    ASSERT_TRUE(dialogue->IsOpen()) << "the squad-upgrade dialogue opens at the battle's end";
    // The upgrade already counts when the box opens, before any tap.
    EXPECT_EQ(PlayerRunData::GetSquadSizeUpgrades(), 1);
    for (int i = 0; i < 500; ++i) world->Step();  // 10 s: no one taps
    EXPECT_FALSE(won->activeSelf()) << "the win waits for the dialogue";
    EXPECT_FALSE(Game().hasBattleEnded && won->activeSelf());

    ASSERT_TRUE(TapThrough());
    for (int i = 0; i < 500 && !won->activeSelf(); ++i) world->Step();
    EXPECT_TRUE(won->activeSelf());
    EXPECT_EQ(PlayerRunData::GetSquadSizeUpgrades(), 1) << "one upgrade, however the dialogue went";
}

struct TextDayCase {
    const char* name;
    int day;
    bool tutorialSeen;
    const char* firstWords;  // of the first line shown; empty: no dialogue
};

class DialogueDayTest : public DialogueBattleTest, public ::testing::WithParamInterface<TextDayCase> {};

TEST_P(DialogueDayTest, TheCommanderSpeaksOnTheDaysThatCallForIt) {
    const TextDayCase& c = GetParam();
    PlayerRunData::SetDay(c.day);
    if (c.tutorialSeen) PlayerRunData::TakeTutorialMark();
    world->RunStarts();
    // The start steps must leave the box closed, so that whatever opens next comes from
    // ShowTutorialTexts.
    ASSERT_FALSE(dialogue->IsOpen());
    Game().ShowTutorialTexts();
    // TakeTutorialMark returns true on the first take and false afterwards. Day 1 unseen gives
    // false because the texts took the mark, day 5 unseen gives true because nobody had, and day 1
    // seen gives false because the test took it above.
    EXPECT_EQ(PlayerRunData::TakeTutorialMark(), c.day != 1 && !c.tutorialSeen) << c.name << ": only day 1 takes the mark";
    if (*c.firstWords == '\0') {
        EXPECT_FALSE(dialogue->IsOpen()) << c.name;
        return;
    }
    ASSERT_TRUE(dialogue->IsOpen()) << c.name;
    dialogue->Next();  // finish the first line
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // prefix test.
    EXPECT_EQ(dialogue->textbox->text.rfind(c.firstWords, 0), 0u) << c.name << ": " << dialogue->textbox->text;
}

INSTANTIATE_TEST_SUITE_P(
    Days, DialogueDayTest,
    ::testing::Values(TextDayCase{"WelcomeOnTheFirstDay", 1, false, "Welcome to the frontline"},
                      TextDayCase{"NoWelcomeTwice", 1, true, ""},
                      TextDayCase{"NothingOnAnOrdinaryDay", 5, false, ""},
                      TextDayCase{"BossWarningAWeekBefore", 22, false, "Our scouts spotted"},
                      TextDayCase{"LastDayText", 28, false, "You have reached the enemy stronghold"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
