// The typewriter's pace: a pause, then one character every step, and the finish on request.
#include <gtest/gtest.h>

#include "presentation/dialogue/Typewriter.h"

namespace {

// Feeds hand-picked amounts of time to a Typewriter and checks how much of its line it shows. Each
// test starts a line, calls Advance itself and reads Shown or IsTyping, so no engine clock takes
// part. The PaceCase rows each make a single jump from the start; the later tests cover small
// steps, Finish, a zero pause, an empty line and multi-byte characters.
struct PaceCase {
    const char* name;
    float elapsed;      // game time after Start, in one go
    const char* shown;  // of the line "abcde"
    bool typing;
};

class TypewriterPace : public ::testing::TestWithParam<PaceCase> {};

TEST_P(TypewriterPace, ShowsWhatTheElapsedTimePaidFor) {
    const PaceCase& c = GetParam();
    Typewriter t;
    t.Start("abcde");
    t.Advance(c.elapsed);
    EXPECT_EQ(t.Shown(), c.shown) << c.name;
    EXPECT_EQ(t.IsTyping(), c.typing) << c.name;
}

constexpr float D = Typewriter::CHAR_DELAY;
constexpr float P = Typewriter::INITIAL_DELAY;

// Character n is due at P + (n - 1) * D: P + 2 * D shows "abc", P + 4 * D all five. Typing ends
// one step later, at P + 5 * D. The 0.0001f keeps float rounding from leaving a case just short of
// its threshold.
INSTANTIATE_TEST_SUITE_P(
    Timing, TypewriterPace,
    ::testing::Values(PaceCase{"NothingDuringThePause", P - 0.001f, "", true},
                      PaceCase{"FirstCharacterRightAfterThePause", P + 0.0001f, "a", true},
                      PaceCase{"OneMorePerStep", P + 2 * D + 0.0001f, "abc", true},
                      PaceCase{"LastCharacterStillTyping", P + 4 * D + 0.0001f, "abcde", true},
                      PaceCase{"CompleteOneStepAfterTheLast", P + 5 * D + 0.0001f, "abcde", false},
                      PaceCase{"LongAfter", 60.0f, "abcde", false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Typewriter, SmallFramesAddUpLikeOneBigOne) {
    Typewriter stepped, once;
    stepped.Start("a longer line to type");
    once.Start("a longer line to type");
    float total = 0;
    for (int i = 0; i < 60; ++i) {
        stepped.Advance(0.02f);
        total += 0.02f;
    }
    once.Advance(total);
    EXPECT_EQ(stepped.Shown(), once.Shown());
    EXPECT_EQ(stepped.Shown(), std::string("a longer line to type").substr(0, stepped.Shown().size()));
    // Two empty strings would pass both checks above.
    EXPECT_GT(stepped.Shown().size(), 0u);
}

TEST(Typewriter, FinishShowsTheWholeLineAtOnceAndStops) {
    Typewriter t;
    t.Start("Fire in the hole!");
    // At most two of the 17 characters are due by now, so only Finish can complete the line.
    t.Advance(P + D);
    ASSERT_TRUE(t.IsTyping());
    t.Finish();
    EXPECT_EQ(t.Shown(), "Fire in the hole!");
    EXPECT_FALSE(t.IsTyping());
    EXPECT_FALSE(t.Advance(1.0f)) << "a finished line does not change";
}

TEST(Typewriter, NoTimeAndNegativeTimeShowNothing) {
    Typewriter t;
    // With a pause of zero the first character is due at once, yet it still takes some positive
    // time to show it.
    t.Start("abc", 0.0f);
    EXPECT_FALSE(t.Advance(0.0f));
    EXPECT_FALSE(t.Advance(-1.0f));
    EXPECT_EQ(t.Shown(), "");
    EXPECT_TRUE(t.Advance(0.0001f));
    EXPECT_EQ(t.Shown(), "a");
}

TEST(Typewriter, AnEmptyLineCompletesAfterThePause) {
    Typewriter t;
    t.Start("");
    t.Advance(P - 0.01f);
    EXPECT_TRUE(t.IsTyping());
    // P - 0.01 + 0.02 is just past the pause; with no characters to type, no further step is
    // waited for.
    t.Advance(0.02f);
    EXPECT_FALSE(t.IsTyping());
    EXPECT_EQ(t.Shown(), "");
}

TEST(Typewriter, NeverShowsHalfACharacter) {
    Typewriter t;
    t.Start("\xC3\xA9t\xC3\xA9");  // "été": two 2-byte characters around a 1-byte one
    t.Advance(P + 0.0001f);
    // Counting bytes instead of characters would show a lone \xC3 here.
    EXPECT_EQ(t.Shown(), "\xC3\xA9");
    t.Advance(D);
    EXPECT_EQ(t.Shown(), "\xC3\xA9t");
}

}  // namespace
