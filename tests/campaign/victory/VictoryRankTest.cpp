// The victory screen's arithmetic: rank grades and their boundaries, the three-digit counters and the
// steps a counter climbs by.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "campaign/victory/VictoryRank.h"

namespace {

// The inputs stand in the order GetRank takes them: enemy deaths, ally deaths, money. The name
// doubles as the test name suffix, so it must be unique and hold only characters allowed in an
// identifier.
struct RankCase {
    const char* name;
    int enemyDeaths, allyDeaths, money;
    const char* rank;
};

class RankTest : public ::testing::TestWithParam<RankCase> {};

// The cases pin S above 3.25, A above 2.75, B above 2.5, C above 2, D above 1.5 and E above 1,
// with F for the rest. For 130, 40 and 250 the ratio is 3.25 and the money factor 1.5, so x is
// 4.875 and the rank S. With zero or negative ally deaths there is no usable ratio: enemy deaths
// then give S, and no deaths on either side give F.
TEST_P(RankTest, GradesTheRatioOfDeathsWeightedByMoney) {
    const RankCase& c = GetParam();
    EXPECT_EQ(VictoryRank::GetRank(c.enemyDeaths, c.allyDeaths, c.money), c.rank);
}

// x = (e / a) × (m / 500 + 1); every grade needs x strictly above its threshold.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, RankTest,
    ::testing::Values(RankCase{"HighRatioWithMoney", 130, 40, 250, "S"},  // 4.875
                      RankCase{"ExactlyTwoIsOnlyD", 20, 10, 0, "D"},
                      RankCase{"ExactlyThreePointTwoFiveIsA", 13, 4, 0, "A"},
                      RankCase{"JustAboveThreePointTwoFiveIsS", 1301, 400, 0, "S"},
                      RankCase{"ExactlyTwoPointSevenFiveIsB", 11, 4, 0, "B"},
                      RankCase{"ExactlyTwoPointFiveIsC", 5, 2, 0, "C"},
                      RankCase{"ExactlyOnePointFiveIsE", 3, 2, 0, "E"},
                      RankCase{"ExactlyOneIsF", 1, 1, 0, "F"},
                      RankCase{"MoneyAloneLiftsToTheBoundary", 1, 1, 1125, "A"},  // 1 × 3.25
                      RankCase{"MoneyAboveTheBoundary", 1, 1, 1126, "S"},
                      RankCase{"BelowOneIsF", 1, 2, 0, "F"},
                      RankCase{"NoAllyDeathsWithEnemyDeathsIsS", 1, 0, 0, "S"},
                      RankCase{"NoDeathsAtAllIsF", 0, 0, 0, "F"},
                      RankCase{"NegativeAllyDeathsDoNotDivide", 5, -3, 0, "S"},
                      RankCase{"HugeCountersStayFinite", INT_MAX, 1, INT_MAX, "S"}),
    [](const auto& p) { return std::string(p.param.name); });

// Three digits is a minimum width, not a limit: 1234 keeps its four digits, and -5 gets no zeros.
TEST(FormatNumberTest, PadsToThreeDigitsAndLeavesLongerNumbersAlone) {
    struct Case {
        int n;
        const char* text;
    };
    for (const Case& c : {Case{0, "000"}, Case{7, "007"}, Case{9, "009"}, Case{10, "010"}, Case{42, "042"},
                          Case{99, "099"}, Case{100, "100"}, Case{1234, "1234"}, Case{-5, "-5"}})
        EXPECT_EQ(VictoryRank::FormatNumber(c.n), c.text) << c.n;
}

// Plays the counter from 0 and records the value after each step. The starting 0 is not recorded,
// so the size of the result is the number of steps, and a target of 0 or less gives an empty list.
std::vector<int> Climb(int target) {
    std::vector<int> shown;
    for (int n = 0; n < target;) {
        const int next = VictoryRank::NextCount(n, target);
        if (next <= n) break;  // no progress: a fault, caught by the caller's checks
        shown.push_back(n = next);
    }
    return shown;
}

TEST(CounterStepTest, CountsByOneToAHundredThenByThreeEndingExactlyOnTheTarget) {
    const std::vector<int> to250 = Climb(250);
    ASSERT_FALSE(to250.empty());
    EXPECT_EQ(to250.back(), 250);
    EXPECT_EQ(to250.size(), 100u + 50u) << "1 per step to 100, then 3 per step";
    // Index 99 is the hundredth step because the starting 0 is left out.
    EXPECT_EQ(to250[99], 100);
    EXPECT_EQ(to250[100], 103);

    struct Case {
        int target;
        size_t steps;
        // The value shown just before the target, which tells how long the last step was; 0 stands
        // for the start when the climb has a single step.
        int secondLast;
    };
    // Targets not on the 3-step grid end on a short last step.
    for (const Case& c : {Case{1, 1, 0}, Case{99, 99, 98}, Case{100, 100, 99}, Case{101, 101, 100},
                          Case{102, 101, 100}, Case{104, 102, 103}, Case{1000, 400, 997}}) {
        // For 104 the values after 100 are 103 and 104, so 102 steps with a last step of 1. For
        // 1000 the 900 left after 100 take 300 steps of 3, so 400 in all, and the last one starts
        // from 997.
        const std::vector<int> climb = Climb(c.target);
        // This has to stop the test on a wrong size, since back() on an empty climb is undefined.
        ASSERT_EQ(climb.size(), c.steps) << c.target;
        EXPECT_EQ(climb.back(), c.target) << c.target;
        EXPECT_EQ(climb.size() > 1 ? climb[climb.size() - 2] : 0, c.secondLast) << c.target;
    }
    EXPECT_TRUE(Climb(0).empty()) << "a target of 0 never moves";
    EXPECT_EQ(VictoryRank::NextCount(300, 250), 300) << "never climbs past its target";
}

}  // namespace
