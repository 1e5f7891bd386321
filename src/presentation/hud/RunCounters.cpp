/*
 * Lays out the top strip of counters from a single read of the run data. Build places the bar,
 * adds a picture and a number for each counter, puts a health gauge under the last one, and
 * returns pointers to the number texts.
 */
#include "presentation/hud/RunCounters.h"

#include <string>

#include "campaign/PlayerRunData.h"
#include "platform/UI.h"
#include "presentation/hud/HealthGauge.h"
#include "presentation/hud/NumberFormat.h"
#include "presentation/hud/UiKit.h"

namespace {
constexpr float COUNTER_Y = 498;
constexpr engine::Vector2 COUNTER_SIZE{220, 66};

// The counter pictures carry their icon on the left; the number sits in the rest.
engine::UIText* Counter(engine::Transform* root, const std::string& name, const std::string& picture, float x,
                        const std::string& value) {
    uikit::MakeImage(root, name, picture, {x, COUNTER_Y}, COUNTER_SIZE);
    // Offset and width are given for a picture 240 wide and shrunk to the actual one: 220 / 240 is
    // about 0.917, so the number's centre moves about 23.8 to the right and its box is about 139
    // wide.
    const float scale = COUNTER_SIZE.x / 240.0f;
    auto* t = uikit::MakeText(root, name + "Number", value, {x + 26.0f * scale, COUNTER_Y + 1}, {152.0f * scale, 50}, 34);
    t->outlineColor = uikit::INK;
    return t;
}
}  // namespace

RunCounters RunCounters::Build(engine::Transform* root) {
    // Read once, so the counter texts come from the same state; this code doesn't refresh them
    // later.
    const RunState run = PlayerRunData::Read();
    uikit::MakeImage(root, "TopBar", "UI/kit/topbar", {0, 492}, {1920, 96});
    RunCounters c;
    c.day = Counter(root, "Day", "UI/kit/counter-day", -820, FormatWholeNumber(run.day));
    c.money = Counter(root, "Money", "UI/kit/counter-money", 285, FormatWholeNumber(run.money));
    c.health = Counter(root, "Health", "UI/kit/counter-health", 525,
                       FormatWholeNumber(run.health) + "/" + FormatWholeNumber(run.maxHealth));
    // The general's health as a bar under its counter.
    HealthGauge::Build(root, {525, COUNTER_Y - 52}, {200, 14});
    return c;
}
