/*
 * Checks the rich text reader through two entry points: ParseRichText, which cuts markup into
 * text, icon and break runs, and ParseColor, which reads one colour. Describe flattens a run list
 * into a short string, so each markup case is one readable comparison. Both tests are tables, and
 * every check names its input on failure.
 */
#include <gtest/gtest.h>

#include "platform/render/RichText.h"

namespace {

using engine::Color;
using engine::render::ParseRichText;
using engine::render::RichRun;
using Kind = RichRun::Kind;

// Compact form of the runs: T(text) I(name) | for a break; colour and bold shown where they differ.
std::string Describe(const std::vector<RichRun>& runs) {
    std::string out;
    for (auto& r : runs) {
        if (!out.empty()) out += ' ';
        if (r.kind == Kind::Break) {
            out += '|';
            continue;
        }
        out += (r.kind == Kind::Icon ? "I(" : "T(") + r.text + ")";
        if (r.kind == Kind::Text && !(r.color == Color::White())) {
            char buf[16];
            // Adding 0.5 rounds to the nearest byte, since the cast alone would cut 127.9 to 127.
            // The text is seven characters and a terminator, well within the buffer.
            std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(r.color.r * 255 + 0.5f),
                          static_cast<int>(r.color.g * 255 + 0.5f), static_cast<int>(r.color.b * 255 + 0.5f));
            out += buf;
        }
        if (r.bold) out += "b";
    }
    return out;
}

// Colours nest: closing the inner one returns to the outer, so c is green again after the blue b.
// An opening tag that can't be read stays as text, while a closing tag with nothing to close
// vanishes.
TEST(RichText, TagsBecomeRunsAndUnknownTagsStayVisible) {
    struct Case {
        const char* rich;
        const char* runs;
    } cases[] = {
        {"plain", "T(plain)"},
        {"Gain 5 <sprite name=\"heart-icon\">", "T(Gain 5 ) I(heart-icon)"},
        {"<sprite name=money-icon>3", "I(money-icon) T(3)"},
        {"<color=#ff0000>red</color> back", "T(red)#ff0000 T( back)"},
        {"<color=#00ff00>a<color=#0000ff>b</color>c</color>d", "T(a)#00ff00 T(b)#0000ff T(c)#00ff00 T(d)"},
        {"<b>bold</b> not", "T(bold)b T( not)"},
        {"one\ntwo<br>three", "T(one) | T(two) | T(three)"},
        {"a < b and <i>x</i>", "T(a < b and <i>x</i>)"},  // not ours: shown as written
        {"<color=#zzzzzz>bad</color>", "T(<color=#zzzzzz>bad)"},
        {"</color>stray close", "T(stray close)"},
        {"broken <sprite name=\"x", "T(broken <sprite name=\"x)"},
        {"<sprite name=\"\">empty", "T(<sprite name=\"\">empty)"},
        {"", ""},
    };
    // An empty run would print as T(), so the last case demands no runs at all.
    for (const Case& c : cases) EXPECT_EQ(Describe(ParseRichText(c.rich, Color::White())), c.runs) << c.rich;
}

TEST(RichText, ColoursInEveryWrittenForm) {
    struct Case {
        const char* text;
        bool ok;
        Color color;
    } cases[] = {
        {"#ff8000", true, {1, 128 / 255.0f, 0, 1}},
        {"#FF800080", true, {1, 128 / 255.0f, 0, 128 / 255.0f}},
        {"#f00", true, {1, 0, 0, 1}},
        {"\"#00ff00\"", true, {0, 1, 0, 1}},
        {"Red", true, {1, 0, 0, 1}},
        {"#12345", false, {}},
        {"#gg0000", false, {}},
        {"chartreuse-ish", false, {}},
    };
    for (const Case& c : cases) {
        Color out;
        EXPECT_EQ(engine::render::ParseColor(c.text, out), c.ok) << c.text;
        if (c.ok) {
            // The tolerance is about half a byte step (1/255 is 0.0039), so 127 in place of 128
            // would fail.
            EXPECT_NEAR(out.r, c.color.r, 0.002f) << c.text;
            EXPECT_NEAR(out.g, c.color.g, 0.002f) << c.text;
            EXPECT_NEAR(out.b, c.color.b, 0.002f) << c.text;
            EXPECT_NEAR(out.a, c.color.a, 0.002f) << c.text;
        }
    }
}

}  // namespace
