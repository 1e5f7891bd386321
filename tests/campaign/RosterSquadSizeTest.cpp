/*
 * Checks the squad size display: how numbers are written, when texts and colours change, and when
 * a battle may start. The fixture builds an indicator with two text children inside a battle scene
 * and runs its start step. Tests then change the stored size or the upgrades and call FixedUpdate
 * by hand, one refresh at a time. The last test runs without that fixture, since it needs no
 * battle controller to exist.
 */
#include <gtest/gtest.h>

#include "campaign/PlayerRunData.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/hud/SquadSizeIndicator.h"
#include "support/BattleFixture.h"

namespace {

TEST(SquadSizeFormatTest, ThousandsAreSeparated) {
    // INT32_MIN has no positive counterpart in 32 bits, so it catches formatting that simply
    // negates the value first.
    const std::vector<std::pair<int32_t, const char*>> cases = {
        {0, "0"}, {7, "7"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"}, {1234567, "1,234,567"},
        {-1500, "-1,500"}, {INT32_MIN, "-2,147,483,648"}};
    for (auto [value, text] : cases) EXPECT_EQ(SquadSizeIndicator::FormatNumber(value), text);
}

// In the battle scene the indicator follows the stored squad size and the capacity.
class SquadSizeIndicatorTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        auto* obj = engine::CreateObject("SquadSize");
        indicator = obj->AddComponent<SquadSizeIndicator>();
        // Both texts must be set before the pending starts run, because the start step already
        // colours the size text.
        indicator->squadSizeText = engine::CreateObject("Size", &obj->transform())->AddComponent<engine::UIText>();
        indicator->maxSquadSizeText = engine::CreateObject("Max", &obj->transform())->AddComponent<engine::UIText>();
        engine::World::Get().RunPendingStarts();
    }
    SquadSizeIndicator* indicator = nullptr;
};

TEST_F(SquadSizeIndicatorTest, ShowsTheSizeRedUntilTheSquadFits) {
    PlayerRunData::SetSquadSize(0);
    // Zero is below the capacity, but an empty squad still may not start.
    EXPECT_FALSE(SquadSizeIndicator::CanStartBattle());
    EXPECT_EQ(indicator->squadSizeText->color, SquadSizeIndicator::disabled);  // coloured at start

    indicator->FixedUpdate();  // only the capacity changed (0 -> 5)
    EXPECT_EQ(indicator->maxSquadSizeText->text, "5");
    EXPECT_EQ(indicator->GetBeatCount(), 1);

    // A size of 3 lies between 1 and the capacity of 5, so the colour turns active and the change
    // adds a second beat.
    PlayerRunData::SetSquadSize(3);
    indicator->FixedUpdate();
    EXPECT_EQ(indicator->squadSizeText->text, "3");
    EXPECT_EQ(indicator->squadSizeText->color, SquadSizeIndicator::active);
    EXPECT_EQ(indicator->GetBeatCount(), 2);

    indicator->FixedUpdate();  // nothing changed, no beat
    EXPECT_EQ(indicator->GetBeatCount(), 2);

    PlayerRunData::SetSquadSize(6);  // above the capacity of 5
    indicator->FixedUpdate();
    EXPECT_EQ(indicator->squadSizeText->color, SquadSizeIndicator::disabled);

    // The capacity grows from 5 to 7, so the same squad of 6 now fits.
    PlayerRunData::AddSquadSizeUpgrades(2);
    indicator->FixedUpdate();
    EXPECT_EQ(indicator->maxSquadSizeText->text, "7");
    EXPECT_TRUE(SquadSizeIndicator::CanStartBattle());
}

TEST(SquadSizeWithoutBattleTest, WithoutABattleControllerTheBattleMayStart) {
    engine::Engine::InitForTests(1);
    // A controller left over from another test would make the answer below meaningless, so the
    // test stops here.
    ASSERT_EQ(GameManager::instance, nullptr);
    EXPECT_TRUE(SquadSizeIndicator::CanStartBattle());
}

}  // namespace
