// The order in which a shooter considers its targets.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Random.h"
#include "platform/World.h"
#include "support/BattleFixture.h"
#include "support/TestUnits.h"

using namespace battletest;
using U = UnitDescription::units;

namespace {

class TargetPriorityTest : public BattleFixture {
protected:
    // Units covering every combination the rules look at: doomed or not, sandbags or not, a few health values.
    std::vector<Unit*> Generate() {
        std::vector<Unit*> out;
        int i = 0;
        for (int doomed = 0; doomed < 2; ++doomed)
            for (U type : {U::SOLDIER, U::SANDBAGS, U::TANK})
                for (int health : {1, 2, 2, 5}) {
                    // The running index becomes a cell, 15 to a row: index 17 gives {2, 1}. No two
                    // units share a cell.
                    auto* u = world->Add<TestIdleUnit>(type, Unit::TEAM_ENEMY, {i % 15, i / 15});
                    ++i;
                    world->RunStarts();
                    // Health and buffer are written after the starts have run, so that nothing set
                    // there can replace them. Health 2 occurs twice for each type, which gives the
                    // ordering test pairs that tie.
                    u->health = health;
                    // A unit is doomed once its buffer reaches its health. Doomed units get at
                    // least their health, the others one less: with health 5 that is 5 or more
                    // against 4, the closest miss.
                    u->damageBuffer = doomed ? health + engine::Random::Range(0, 2) : health - 1;
                    out.push_back(u);
                }
        return out;
    }
};

// The rules as written, first deciding rule wins.
bool RulesSayFirst(const Unit* a, const Unit* b, const Unit* last) {
    bool da = a->IsDyingFromDamageBuffer(), db = b->IsDyingFromDamageBuffer();
    // Rules are tried from strongest to weakest, and each returns only when the two units differ
    // on it. A doomed unit therefore loses to an undoomed one whatever its type or health.
    if (da != db) return !da;
    // Without a last target both comparisons are false, and the decision passes to the next rule.
    if ((a == last) != (b == last)) return a == last;
    bool sa = a->GetUnitType() == U::SANDBAGS, sb = b->GetUnitType() == U::SANDBAGS;
    if (sa != sb) return !sa;
    // Equal health gives false in both directions, which makes the two units equivalent rather
    // than ordered.
    return a->GetHealth() < b->GetHealth();
}

}  // namespace

// Standard sorting requires a strict weak ordering, and a comparison that breaks it makes the
// sort's behaviour undefined. Pairs are compared with the rules restated above, triples with the
// two transitivity conditions, which no check on pairs could show.
TEST_F(TargetPriorityTest, ComparisonIsAStrictWeakOrderingThatFollowsTheRules) {
    auto units = Generate();
    for (const Unit* last : {static_cast<const Unit*>(nullptr), static_cast<const Unit*>(units[3]),
                             static_cast<const Unit*>(units[30])}) {
        auto less = [last](const Unit* a, const Unit* b) { return Unit::TargetPriorityLess(a, b, last); };
        for (auto* a : units) {
            EXPECT_FALSE(less(a, a)) << "irreflexive";
            for (auto* b : units) {
                EXPECT_EQ(less(a, b), RulesSayFirst(a, b, last));
                if (less(a, b)) {
                    EXPECT_FALSE(less(b, a)) << "asymmetric";
                }
                for (auto* c : units) {
                    if (less(a, b) && less(b, c)) {
                        EXPECT_TRUE(less(a, c)) << "transitive";
                    }
                    // Two units are equivalent when neither comes before the other. This must
                    // carry over from a to c, or groups of tied units would have no consistent
                    // place in the list.
                    bool eqab = !less(a, b) && !less(b, a), eqbc = !less(b, c) && !less(c, b);
                    if (eqab && eqbc) {
                        EXPECT_TRUE(!less(a, c) && !less(c, a)) << "equivalence is transitive";
                    }
                }
            }
        }
    }
}

TEST_F(TargetPriorityTest, SortPutsTheBestTargetFirst) {
    auto units = Generate();
    Unit::UnitList list;
    for (auto* u : units) list.emplace_back(u);
    // Shuffled so that the result cannot owe anything to the order in which the units were
    // generated.
    std::shuffle(list.begin(), list.end(), engine::Random::Generator());
    engine::Ref<Unit> last(units[20]);  // a doomed tank: being the last target does not lift it over the undoomed
    auto& sorted = units[0]->SortTargetPriority(list, last);
    EXPECT_EQ(&sorted, &list) << "sorted in place and returned";
    ASSERT_EQ(list.size(), units.size());
    // Checks the order by comparison instead of against a fixed list, because tied units may come
    // out either way round.
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [&](const auto& a, const auto& b) {
        return Unit::TargetPriorityLess(a.Get(), b.Get(), last.Get());
    }));
    EXPECT_FALSE(list.front()->IsDyingFromDamageBuffer());
    EXPECT_NE(list.front()->GetUnitType(), U::SANDBAGS);
    // A soldier and a tank both have health 1 without being doomed, so the test checks the
    // qualities of the first target and not which unit it is.
    EXPECT_EQ(list.front()->GetHealth(), 1);
}

TEST_F(TargetPriorityTest, TheLastTargetBeatsLowerHealthButNotTheBuffer) {
    auto* weak = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {9, 1});
    auto* previous = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {9, 2});
    auto* bags = world->Add<TestIdleUnit>(U::SANDBAGS, Unit::TEAM_ENEMY, {9, 3});
    world->RunStarts();
    weak->health = 1;
    previous->health = 4;
    bags->health = 1;
    // Starts with the sandbags in front and the last target at the back, the reverse of the order
    // expected after the first sort.
    Unit::UnitList list{engine::Ref<Unit>(bags), engine::Ref<Unit>(weak), engine::Ref<Unit>(previous)};
    weak->SortTargetPriority(list, engine::Ref<Unit>(previous));
    EXPECT_EQ(list[0].Get(), previous);
    EXPECT_EQ(list[1].Get(), weak);
    EXPECT_EQ(list[2].Get(), bags) << "sandbags after every other type";
    // The buffer now equals the health of 4, so the unit is doomed. That rule comes before the
    // last-target rule, and the unit drops from first place to last.
    previous->damageBuffer = 4;
    weak->SortTargetPriority(list, engine::Ref<Unit>(previous));
    EXPECT_EQ(list[0].Get(), weak);
    EXPECT_EQ(list[1].Get(), bags) << "doomed comes after even sandbags";
    EXPECT_EQ(list[2].Get(), previous);
}

TEST_F(TargetPriorityTest, AShooterWhoseOnlyTargetIsDoomedStillShootsIt) {
    auto* target = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {6, 3});
    auto* shooter = world->Add<TestShooterAI>(U::SOLDIER, Unit::TEAM_ALLY, {3, 3});
    world->StartBattle();
    // The burn is attached before the turn is computed, so the only enemy is already due to die
    // when the shooter chooses.
    target->AttachStatusEffect(std::make_unique<TestBurnEffect>(100, 3));
    world->ComputeTurn();
    EXPECT_EQ(shooter->shots, 1) << "the priority orders, it never filters";
}

TEST_F(TargetPriorityTest, GoneTargetsGoLast) {
    auto* a = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {9, 1});
    auto* b = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {9, 2});
    world->RunStarts();
    a->health = 1;
    b->health = 3;
    Unit::UnitList list{engine::Ref<Unit>(a), engine::Ref<Unit>(b)};
    // With health 1 against 3 this unit would come first, so its being gone is what puts the other
    // one ahead. The handle stays in the list; the sort has to cope with it.
    engine::Destroy(a->gameObject());
    b->SortTargetPriority(list, {});
    EXPECT_EQ(list[0].Get(), b);
}
