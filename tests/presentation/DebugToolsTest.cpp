/*
 * Checks two on-screen debugging aids. DebugConsole is a single shared instance that keeps recent
 * lines, shows them through a text component and also passes them to the engine log. DebugArrow
 * places a picture between two points and removes itself after a while. The tests step the engine
 * by hand wherever an effect needs a frame or some time to pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "presentation/debug/DebugArrow.h"
#include "presentation/debug/DebugConsole.h"
#include "support/StoreFixture.h"

namespace {

class DebugToolsTest : public support::StoreFixture {};

TEST_F(DebugToolsTest, ConsoleKeepsTheLastTenLinesOldestFirst) {
    DebugConsole* console = DebugConsole::Create();
    ASSERT_EQ(DebugConsole::GetInstance(), console);
    for (int i = 1; i <= 12; ++i) DebugConsole::Log("line " + std::to_string(i));
    ASSERT_EQ(console->lines.size(), 10u);
    EXPECT_EQ(console->lines.front(), "line 3");
    EXPECT_EQ(console->lines.back(), "line 12");

    // The shown text is compared only after a frame has run, and every line in it ends with a
    // newline, the last one too.
    engine::Engine::Get().Frame(0.02f);
    std::string expected;
    for (int i = 3; i <= 12; ++i) expected += "line " + std::to_string(i) + "\n";
    ASSERT_TRUE(console->textLines);
    EXPECT_EQ(console->textLines->text, expected);
    EXPECT_TRUE(engine::Log::Contains("line 12"));  // also in the developer log
}

TEST_F(DebugToolsTest, ConsoleSitsOnTheCanvasAndASecondOneRemovesItself) {
    DebugConsole* console = DebugConsole::Create();
    ASSERT_NE(console->gameObject()->transform().parent(), nullptr);
    EXPECT_EQ(console->gameObject()->transform().parent()->gameObject()->tag, "canvas");
    // Calling Create again hands back the existing console.
    EXPECT_EQ(DebugConsole::Create(), console);

    engine::GameObject* other = engine::CreateObject("Console2");
    other->AddComponent<engine::UIText>();
    other->AddComponent<DebugConsole>();
    // A Ref turns false once its object is destroyed, which a plain pointer could not tell.
    engine::Ref<engine::GameObject> otherRef(other);
    engine::Engine::Get().Frame(0.02f);
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(DebugConsole::GetInstance(), console);
}

TEST_F(DebugToolsTest, LogWithoutAConsoleStillReachesTheDeveloperLog) {
    // The precondition: no console may be left over from another test.
    ASSERT_EQ(DebugConsole::GetInstance(), nullptr);
    DebugConsole::Log("no console here");
    EXPECT_TRUE(engine::Log::Contains("no console here"));
}

// Angles are in degrees, counterclockwise from straight up. The length in y is twice the distance:
// from (1, 1) to (4, 5) is 5 units, giving 10. Angles are compared as plain numbers, so right must
// come out as 270 and not as the equal -90.
TEST_F(DebugToolsTest, ArrowPointsFromTheFirstPointToTheSecond) {
    struct Case {
        engine::Vector3 from, to;
        float rotation, scaleY;
    };
    const Case cases[] = {
        {{0, 0}, {0, 1}, 0.0f, 2.0f},       // straight up: the picture's own direction
        {{0, 0}, {2, 0}, 270.0f, 4.0f},     // right
        {{0, 0}, {-1, 0}, 90.0f, 2.0f},     // left
        {{1, 1}, {4, 5}, -36.8699f, 10.0f}, // atan2(-4, -3) + 90
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DebugArrow::RotationFor(c.from, c.to), c.rotation, 1e-3f);
        engine::GameObject* arrow = DebugArrow::Create(c.from, c.to);
        EXPECT_NEAR(arrow->transform().localRotation, c.rotation, 1e-3f);
        EXPECT_NEAR(arrow->transform().localScale.y, c.scaleY, 1e-4f);
        EXPECT_FLOAT_EQ(arrow->transform().localScale.x, 1.0f);
        EXPECT_EQ(arrow->transform().position(), c.from);
        EXPECT_NE(arrow->GetComponent<DebugArrow>(), nullptr);
    }
}

TEST_F(DebugToolsTest, ArrowRemovesItselfAfterTwoSeconds) {
    engine::Ref<engine::GameObject> arrow(DebugArrow::Create({0, 0}, {1, 1}));
    // Stops 0.1 s short of the two seconds, and the next run goes 0.1 s past them, so the frame
    // step can't decide the result.
    engine::Engine::Get().RunFor(1.9f);
    EXPECT_TRUE(arrow);
    engine::Engine::Get().RunFor(0.2f);
    EXPECT_FALSE(arrow);
}

}  // namespace
