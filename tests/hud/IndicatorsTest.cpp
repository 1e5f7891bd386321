/*
 * Checks the small number displays of the HUD, from the text formatter up to the components that
 * use it. The money, health and day tests write a value through PlayerRunData, step the engine and
 * read back the text, the colour and the count of "beat" triggers. The turn indicator takes its
 * number from a running battle instead, so it has a fixture of its own.
 */
#include <gtest/gtest.h>

#include "battle/GameManager.h"
#include "campaign/PlayerRunData.h"
#include "hud/HudTestUtil.h"
#include "platform/store/PlayerPrefs.h"
#include "presentation/hud/DayIndicator.h"
#include "presentation/hud/HealthIndicator.h"
#include "presentation/hud/MoneyIndicator.h"
#include "presentation/hud/NumberFormat.h"
#include "presentation/hud/TurnIndicator.h"
#include "support/BattleFixture.h"

namespace {

using hudtest::HudTest;
using hudtest::Triggers;

TEST(NumberFormat, WholeNumbersWithThousandsSeparators) {
    // INT64_MIN has no positive counterpart in int64_t, so a formatter that just negates its input
    // would overflow on the last row. The row for -1000 checks that the sign is not counted as a
    // digit when the text is grouped in threes.
    struct Case {
        int64_t value;
        const char* shown;
    } cases[] = {{0, "0"},           {7, "7"},           {999, "999"},        {1000, "1,000"},
                 {12345, "12,345"},  {999999, "999,999"}, {1234567, "1,234,567"}, {-1, "-1"},
                 {-1000, "-1,000"},  {INT32_MIN, "-2,147,483,648"},   {INT64_MIN, "-9,223,372,036,854,775,808"}};
    for (const Case& c : cases) EXPECT_EQ(FormatWholeNumber(c.value), c.shown) << c.value;
}

class IndicatorTest : public HudTest {};

TEST_F(IndicatorTest, MoneyFollowsTheStoreAndBeatsOnlyOnChange) {
    PlayerRunData::SetMoney(1250);
    auto* obj = engine::CreateObject("money");
    auto* money = obj->AddComponent<MoneyIndicator>();
    money->moneyText = hudtest::MakeText(obj);
    Frames(1);
    EXPECT_EQ(money->moneyText->text, "1,250");
    EXPECT_EQ(Triggers(obj, "beat"), 1) << "the first step after the screen opens beats";
    Frames(10);
    EXPECT_EQ(Triggers(obj, "beat"), 1) << "no change, no beat";
    PlayerRunData::SetMoney(1251);
    Frames(1);
    EXPECT_EQ(money->moneyText->text, "1,251");
    EXPECT_EQ(Triggers(obj, "beat"), 2);
}

TEST_F(IndicatorTest, MoneyAtZeroNeverBeatsAtStart) {
    // The counterpart of the test above: an opening amount of 1250 beats on the first step, while
    // 0 gives no beat even after five.
    PlayerRunData::SetMoney(0);
    auto* obj = engine::CreateObject("money");
    auto* money = obj->AddComponent<MoneyIndicator>();
    money->moneyText = hudtest::MakeText(obj);
    Frames(5);
    EXPECT_EQ(Triggers(obj, "beat"), 0);
}

TEST_F(IndicatorTest, HealthShowsBothNumbersAndTurnsRedAtZero) {
    PlayerRunData::SetHealth(5);
    auto* obj = engine::CreateObject("health");
    auto* health = obj->AddComponent<HealthIndicator>();
    health->healthText = hudtest::MakeText(obj);
    health->maxHealthText = hudtest::MakeText(obj);
    Frames(1);
    EXPECT_EQ(health->healthText->text, "5");
    EXPECT_EQ(health->maxHealthText->text, std::to_string(PlayerRunData::GetMaxHealth()));
    EXPECT_EQ(health->healthText->color, HealthIndicator::active);
    // Both numbers fire the same trigger on the same object, so the first step adds two beats.
    // Later checks compare with this count: setting health to 0 leaves the maximum alone and adds
    // just one, from 2 to 3.
    const int afterStart = Triggers(obj, "beat");
    EXPECT_EQ(afterStart, 2) << "health and maximum both changed from 0";
    Frames(5);
    EXPECT_EQ(Triggers(obj, "beat"), afterStart);

    PlayerRunData::SetHealth(0);
    Frames(1);
    EXPECT_EQ(health->healthText->text, "0");
    EXPECT_EQ(health->healthText->color, HealthIndicator::disabled);
    EXPECT_EQ(Triggers(obj, "beat"), afterStart + 1);
}

TEST_F(IndicatorTest, HealthStartsRedWhenTheGeneralHasNone) {
    // The store is set before the first step, so red has to come from the opening value and not
    // from a drop to zero. No label for the maximum is assigned, so the indicator must run without
    // it.
    PlayerRunData::SetHealth(0);
    auto* obj = engine::CreateObject("health");
    auto* health = obj->AddComponent<HealthIndicator>();
    health->healthText = hudtest::MakeText(obj);
    Frames(1);
    EXPECT_EQ(health->healthText->color, HealthIndicator::disabled);
}

TEST_F(IndicatorTest, DayIsReadWhenMadeAndShownWithOneBeat) {
    // The day has to be stored before AddComponent, because the indicator takes its value at that
    // moment and keeps it.
    PlayerRunData::SetDay(1234);
    auto* obj = engine::CreateObject("day");
    auto* day = obj->AddComponent<DayIndicator>();
    day->text = hudtest::MakeText(obj);
    PlayerRunData::SetDay(5);  // after creation: not seen
    Frames(3);
    EXPECT_EQ(day->text->text, "1,234");
    EXPECT_EQ(Triggers(obj, "beat"), 1);
}

// Holds a BattleWorld because the indicator follows the planning phase and the turn count of a
// game manager.
class TurnIndicatorTest : public ::testing::Test {
protected:
    battletest::BattleWorld world;
};

TEST_F(TurnIndicatorTest, TransparentInPlanningThenFollowsTheTurnCount) {
    auto* obj = engine::CreateObject("turn");
    auto* image = obj->AddComponent<engine::UIImage>();
    auto* turn = obj->AddComponent<TurnIndicator>();
    turn->image = image;
    turn->text = hudtest::MakeText(obj);
    world.RunStarts();
    ASSERT_TRUE(world.game->IsPlanningPhase());
    engine::Engine::Get().Frame(0.02f);
    EXPECT_EQ(turn->GetAlpha(), 0.0f);
    EXPECT_EQ(turn->text->color.a, 0.0f);
    auto* an = obj->GetComponent<engine::Animator>();
    ASSERT_NE(an, nullptr);
    EXPECT_EQ(an->GetInteger("turn"), 0);

    // The stored count starts at 0 and the display at 1: turnCount 0 shows "1", and 1233 below
    // shows "1,234". The animator integer gets the same shifted number, without the separator.
    world.game->planningPhaseActive = false;
    world.game->turnCount = 0;
    engine::Engine::Get().Frame(0.02f);
    EXPECT_EQ(turn->GetAlpha(), 1.0f);
    EXPECT_EQ(an->GetInteger("turn"), 1);
    EXPECT_EQ(turn->text->text, "1");
    const int beats = an->TriggerCount("beat");
    engine::Engine::Get().Frame(0.02f);
    EXPECT_EQ(an->TriggerCount("beat"), beats) << "same turn: nothing new";

    world.game->turnCount = 1233;
    engine::Engine::Get().Frame(0.02f);
    EXPECT_EQ(an->GetInteger("turn"), 1234);
    EXPECT_EQ(turn->text->text, "1,234");
    EXPECT_EQ(an->TriggerCount("beat"), beats + 1);
}

}  // namespace
