/*
 * The health gauge over a unit is checked here: its ticks, armour icons, bar, team mark and the
 * trigger sent on a hit. A test adds a unit to the world, attaches a gauge and runs the starts,
 * which links the two; from then on it changes the unit's health directly and steps frames for the
 * gauge to notice. Nothing on the gauge follows a health change until a frame has run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/Unit.h"
#include "hud/HudTestUtil.h"
#include "platform/SpriteRenderer.h"
#include "presentation/hud/UnitHealthGauge.h"
#include "support/BattleFixture.h"

namespace {

using U = UnitDescription::units;

// A unit whose maximum health the test chooses.
class GaugeUnit : public Unit {
public:
    int maxHealth = 8;
    int GetMaxHealth() override { return maxHealth; }
    bool WillMove() override { return false; }
};

class UnitHealthGaugeTest : public battletest::BattleFixture {
protected:
    GaugeUnit* Make(U type, int maxHealth) {
        // Units fill rows of four cells, so none share a cell: the fifth has n = 4 and lands on
        // {0, 1}.
        const int n = nextCell++;
        GaugeUnit* u = world->Add<GaugeUnit>(type, Unit::TEAM_ALLY, {n % 4, n / 4});
        // The maximum has to be set before the starts run, because the gauge is laid out from it
        // then.
        u->maxHealth = maxHealth;
        gauge = UnitHealthGauge::AttachTo(u->gameObject());
        world->RunStarts();  // the unit's start step hands itself to the gauge
        return u;
    }
    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(0.02f);
    }
    int Hits(Unit* u) { return hudtest::Triggers(u->gameObject(), UnitHealthGauge::HIT_TRIGGER); }
    UnitHealthGauge* gauge = nullptr;
    int nextCell = 0;
};

void ExpectPositions(const std::vector<float>& got, const std::vector<float>& want) {
    // The sizes must match before the loop, or it would index past the end of the shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "index " << i;
}

TEST_F(UnitHealthGaugeTest, TicksDivideTheGaugeIntoPairsOfHealth) {
    struct Case {
        // Whole pairs count and an odd point adds no tick: 7 gives three parts and two ticks, 0.3
        // apart, 8 gives four parts and three ticks, 0.225 apart. With fewer than two pairs there
        // is nothing to divide.
        int maxHealth;
        std::vector<float> ticks;
    } cases[] = {{3, {}}, {4, {0.0f}}, {7, {-0.15f, 0.15f}}, {8, {-0.225f, 0.0f, 0.225f}}, {1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("max health " + std::to_string(c.maxHealth));
        Make(U::SOLDIER, c.maxHealth);
        ExpectPositions(gauge->GetTickPositions(), c.ticks);
    }
}

TEST_F(UnitHealthGaugeTest, ArmourIconsRunLeftOfTheGauge) {
    Make(U::TANK, 10);  // catalogue armour 2
    ExpectPositions(gauge->GetArmorPositions(), {-0.5f, -0.62f});
    Make(U::SOLDIER, 4);  // no armour
    EXPECT_TRUE(gauge->GetArmorPositions().empty());
}

TEST_F(UnitHealthGaugeTest, RefreshingRebuildsInsteadOfAddingIcons) {
    GaugeUnit* u = Make(U::TANK, 8);
    u->RefreshGauge();
    u->RefreshGauge();
    Step();  // destroyed icons are gone at the end of the frame
    EXPECT_EQ(gauge->GetTickPositions().size(), 3u);
    EXPECT_EQ(gauge->GetArmorPositions().size(), 2u);
    size_t children = 0;
    for (auto* c : gauge->transform().children())
        if (!c->IsDestroyed()) ++children;
    EXPECT_EQ(children, 3u + 3u + 2u) << "back, bar, team mark, 3 ticks, 2 armour icons";
    u->maxHealth = 12;
    u->RefreshGauge();
    // No frame has run since this refresh, so the old ticks must already be left out of the count.
    // Twelve health is six pairs, hence five ticks.
    EXPECT_EQ(gauge->GetTickPositions().size(), 5u);
}

TEST_F(UnitHealthGaugeTest, HitsTriggerOnlyBelowTheLastRecordedHealth) {
    GaugeUnit* u = Make(U::SOLDIER, 8);
    ASSERT_EQ(u->GetHealth(), 8);
    Step();
    EXPECT_EQ(Hits(u), 0);

    // The comparison is with lastHealth, which drops on a hit but does not rise on healing. Health
    // 8, 5, 7, 6, 4 therefore gives hit counts 0, 1, 1, 1, 2.
    u->health = 5;  // hit
    Step();
    EXPECT_EQ(Hits(u), 1);
    u->health = 7;  // healed: the bar grows back, no hit, the last health stays 5
    Step();
    EXPECT_EQ(Hits(u), 1);
    EXPECT_EQ(gauge->lastHealth, 5);
    u->health = 6;  // a hit that leaves it above the health before the heal
    Step();
    EXPECT_EQ(Hits(u), 1);
    u->health = 4;
    Step();
    EXPECT_EQ(Hits(u), 2);
}

TEST_F(UnitHealthGaugeTest, BarMovesTowardTheHealthShareAtItsSpeed) {
    GaugeUnit* u = Make(U::SOLDIER, 8);
    Step();
    EXPECT_FLOAT_EQ(gauge->GetBarScale(), 1.0f);
    u->health = 4;
    Step();
    EXPECT_NEAR(gauge->GetBarScale(), 1.0f - UnitHealthGauge::BAR_SPEED * 0.02f, 1e-5f);
    Step(100);  // 0.5 needs 0.5 / 0.012 ≈ 42 steps; then it rests there
    EXPECT_FLOAT_EQ(gauge->GetBarScale(), 0.5f);
    u->health = -3;  // overkill empties the bar, never below 0
    // From 0.5 the bar needs about 42 steps to empty, so 200 leave ample time to go below 0 if
    // nothing held it.
    Step(200);
    EXPECT_FLOAT_EQ(gauge->GetBarScale(), 0.0f);
    u->health = 8;
    Step(5);
    EXPECT_NEAR(gauge->GetBarScale(), 5 * UnitHealthGauge::BAR_SPEED * 0.02f, 1e-4f);
}

TEST_F(UnitHealthGaugeTest, EnemyGaugeIsRedAndGoneUnitsAreLeftAlone) {
    // Make builds allies, so the enemy is added by hand. Column 9 is outside the four columns Make
    // uses.
    GaugeUnit* u = world->Add<GaugeUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {9, 3});
    gauge = UnitHealthGauge::AttachTo(u->gameObject());
    world->RunStarts();
    engine::SpriteRenderer* fill = nullptr;
    std::vector<engine::SpriteRenderer*> renderers;
    gauge->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(renderers);
    for (auto* sr : renderers)
        if (sr->gameObject()->name == "GaugeFill") fill = sr;
    ASSERT_NE(fill, nullptr);
    ASSERT_TRUE(fill->sprite);
    EXPECT_EQ(fill->sprite->path, UnitHealthGauge::ENEMY_FILL_SPRITE);
    EXPECT_EQ(UnitHealthGauge::AttachTo(u->gameObject()), gauge) << "one gauge per unit";

    gauge->SetUnit(nullptr);
    Step(3);  // no unit: nothing to follow, nothing breaks
    // The bar stays at the full share it had when the unit was taken away.
    EXPECT_FLOAT_EQ(gauge->GetBarScale(), 1.0f);
}

TEST_F(UnitHealthGaugeTest, EachSideHasAMarkOfItsOwnShapeAtTheBarsEnd) {
    // Colour alone does not tell the sides apart for every eye: the mark's picture differs too.
    Make(U::SOLDIER, 4);
    EXPECT_EQ(gauge->MarkSprite(), UnitHealthGauge::ALLY_MARK_SPRITE);
    auto* enemy = world->Add<GaugeUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {9, 3});
    UnitHealthGauge* enemyGauge = UnitHealthGauge::AttachTo(enemy->gameObject());
    world->RunStarts();
    EXPECT_EQ(enemyGauge->MarkSprite(), UnitHealthGauge::ENEMY_MARK_SPRITE);
    EXPECT_NE(gauge->MarkSprite(), enemyGauge->MarkSprite());
    EXPECT_GT(UnitHealthGauge::MARK_X, UnitHealthGauge::GAUGE_WIDTH / 2) << "past the bar's right end";
}

}  // namespace
