/*
 * Covers the bar of relic icons in battle and the description line it writes to. The bar is filled
 * from a given list or from the allied team, and tapping an icon selects its relic, which sets the
 * text and outlines the units, slots and cells it concerns. Describing a unit ends that selection,
 * so the tests check the bar, the board, the slots and the text together. The last tests cover the
 * pulse animation and the form of the description lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GridManager.h"
#include "battle/TileModifier.h"
#include "campaign/PlayerUnitSlots.h"
#include "campaign/UnitSlot.h"
#include "effects/Relic.h"
#include "effects/RelicId.h"
#include "hud/HudTestUtil.h"
#include "platform/SpriteRenderer.h"
#include "presentation/hud/BattleHud.h"
#include "presentation/hud/DescriptionText.h"
#include "presentation/hud/RelicIcon.h"
#include "presentation/hud/RelicList.h"
#include "presentation/hud/UiTween.h"
#include "support/BattleFixture.h"
#include "support/TestUnits.h"

namespace {

using U = UnitDescription::units;
using R = Relic::ID;

// Supplies a fixed text, so the test of the description lines can check that a tile's text is
// shown unchanged.
class MinefieldModifier : public TileModifier {
public:
    std::string GetDescription() override { return "Landmine : explodes under the first unit to step here"; }
};

// A board, a controller, the description line, a slot bar and the relic bar.
class RelicBarTest : public battletest::BattleFixture {
protected:
    // The base set-up goes first because the world used at the end comes from it. The description,
    // the slots and the bar are all created before RunStarts, so their start steps run together.
    void SetUp() override {
        BattleFixture::SetUp();
        RegisterHudTemplates();
        auto* d = engine::CreateObject("Description");
        description = d->AddComponent<DescriptionText>();
        description->text = hudtest::MakeText(d);
        description->subText = hudtest::MakeText(d);
        auto* slotsObj = engine::CreateObject("Slots");
        slots = slotsObj->AddComponent<PlayerUnitSlots>();
        slots->CreateSlots(4);
        auto* barObj = engine::CreateObject("RelicBar");
        bar = barObj->AddComponent<RelicList>();
        world->RunStarts();
    }
    // Gives an empty path when the image or its sprite is absent, so an icon without a picture
    // fails a comparison instead of crashing the test.
    std::string Sprite(size_t i) {
        auto* img = bar->elements[i]->GetComponent<engine::UIImage>();
        return img && img->sprite ? img->sprite->path : "";
    }
    static float Outline(Unit* u) { return u->GetSpriteRenderer()->OutlineWidth(); }

    DescriptionText* description = nullptr;
    PlayerUnitSlots* slots = nullptr;
    RelicList* bar = nullptr;
};

TEST_F(RelicBarTest, FillsUpToTwelveIconsAndNeverDropsARelic) {
    // Twelve is the least number of icons, not a limit: 3 relics leave 9 void icons, while 13
    // relics get 13 icons.
    struct Case {
        size_t relics;
        size_t icons;
    } cases[] = {{0, 12}, {3, 12}, {12, 12}, {13, 13}};
    std::vector<R> all;
    for (const Relic* r : Relic::GetAll()) all.push_back(r->id);
    ASSERT_GE(all.size(), 13u);
    // The same bar is filled again for each case, so Initialize must replace the earlier icons. If
    // it added to them, the second case would find 24 icons instead of 12.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.relics) + " relics");
        bar->Initialize(std::vector<R>(all.begin(), all.begin() + static_cast<long>(c.relics)));
        ASSERT_EQ(bar->IconCount(), c.icons);
        for (size_t i = 0; i < c.icons; ++i) {
            RelicIcon* icon = bar->GetIcon(i);
            ASSERT_NE(icon, nullptr);
            if (i < c.relics) {
                ASSERT_NE(icon->relic, nullptr);
                EXPECT_EQ(icon->relic->id, all[i]) << "held order";
                EXPECT_EQ(Sprite(i), icon->relic->spritePath);
            } else {
                EXPECT_EQ(icon->relic, nullptr);
                EXPECT_EQ(Sprite(i), RelicIcon::VOID_ICON);
            }
        }
    }
}

TEST_F(RelicBarTest, InitializeReadsTheAlliedSideAndLogsEachRelic) {
    // These relics join the team after the bar has started, so the call without arguments has to
    // read the team at that moment.
    Game().alliedTeam->AddRelic(R::VENGENCE);
    Game().alliedTeam->AddRelic(R::SOCIAL_BOUNDS);
    bar->Initialize();
    EXPECT_TRUE(engine::Log::Contains("Add relic to list VENGENCE"));
    EXPECT_TRUE(engine::Log::Contains("Add relic to list SOCIAL_BOUNDS"));
    ASSERT_EQ(bar->IconCount(), 12u);
    EXPECT_EQ(bar->GetIcon(0)->relic->id, R::VENGENCE);
    EXPECT_EQ(bar->GetIcon(1)->relic->id, R::SOCIAL_BOUNDS);
    // Icons sit in a row along the bar.
    EXPECT_LT(bar->elements[0]->transform().localPosition.x, bar->elements[1]->transform().localPosition.x);
}

TEST_F(RelicBarTest, TappingARelicDescribesItAndOutlinesWhatItConcerns) {
    // The soldier and the medic stand far enough apart that their neighbouring cells do not
    // overlap. The soldier at {1, 2} has {0, 2}, {2, 2}, {1, 1} and {1, 3}; the medic at {2, 5}
    // has {1, 5}, {3, 5}, {2, 4} and {2, 6}. That gives the 8 range indicators expected below.
    auto* soldier = world->Add<battletest::TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {1, 2});
    auto* medic = world->Add<battletest::TestIdleUnit>(U::MEDIC, Unit::TEAM_ALLY, {2, 5});
    auto* tank = world->Add<battletest::TestIdleUnit>(U::TANK, Unit::TEAM_ALLY, {3, 3});
    auto* enemy = world->Add<battletest::TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {10, 2});
    // One slot holds a type the relic concerns and the other a type it does not, so the check can
    // tell a matching slot from outlining them all.
    slots->AddUnit(U::MEDIC);
    slots->AddUnit(U::SHOTGUN);
    // The units were added after the fixture's own RunStarts, so their start steps need another
    // run.
    world->RunStarts();
    ASSERT_TRUE(Game().IsPlanningPhase());
    bar->Initialize({R::FLAK_JACKET, R::SOCIAL_BOUNDS});

    bar->GetIcon(1)->OnClick();
    ASSERT_TRUE(bar->HasSelection());
    EXPECT_EQ(description->GetText(), "SOCIAL BOUNDS : +2 HP and +1 DMG if placed near another ally");
    EXPECT_EQ(description->GetSubText(), "[Rifleman/Commando/Medic/Machine Gunner upgrade]");
    EXPECT_GT(bar->GetIcon(1)->GetOutlineWidth(), 0.0f);
    EXPECT_EQ(bar->GetIcon(0)->GetOutlineWidth(), 0.0f);
    EXPECT_GT(Outline(soldier), 0.0f);
    EXPECT_GT(Outline(medic), 0.0f);
    EXPECT_EQ(Outline(tank), 0.0f);
    EXPECT_EQ(Outline(enemy), 0.0f) << "only allies";
    EXPECT_EQ(Grid().rangeIndicators.size(), 8u) << "the four cells beside the soldier and the medic";
    EXPECT_GT(slots->unitSlots[0]->GetOutlineWidth(), 0.0f) << "the medic's slot";
    EXPECT_EQ(slots->unitSlots[1]->GetOutlineWidth(), 0.0f);

    // Showing a unit ends the relic's selection and what it outlined.
    description->ShowUnitDescription(U::TANK, tank);
    // The tap marked the icon, the units, the cells and the slots, and ending the selection must
    // undo all four. A mark left behind would point at a relic that is no longer described.
    EXPECT_FALSE(bar->HasSelection());
    EXPECT_EQ(bar->GetIcon(1)->GetOutlineWidth(), 0.0f);
    EXPECT_EQ(Outline(soldier), 0.0f);
    EXPECT_TRUE(Grid().rangeIndicators.empty());
    EXPECT_EQ(slots->unitSlots[0]->GetOutlineWidth(), 0.0f);
}

TEST_F(RelicBarTest, DescribingAUnitKeepsTheOutlineThePlanningGaveIt) {
    auto* soldier = world->Add<battletest::TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {1, 2});
    world->RunStarts();
    bar->Initialize({R::SOCIAL_BOUNDS});
    soldier->SetOutline();  // the planning phase outlines the unit it selects, then describes it
    // No relic is selected here, so there is nothing to clear. Describing the unit must not remove
    // an outline that came from elsewhere, even though the bar holds a relic that concerns
    // soldiers.
    description->ShowUnitDescription(U::SOLDIER, soldier);
    EXPECT_GT(Outline(soldier), 0.0f);
}

TEST_F(RelicBarTest, EmptyIconsAndAFinishedBattleIgnoreTaps) {
    bar->Initialize({R::SOCIAL_BOUNDS});
    // One relic fills icon 0 only, so icon 5 is empty.
    bar->GetIcon(5)->OnClick();
    EXPECT_FALSE(bar->HasSelection());
    EXPECT_EQ(description->GetText(), "");

    HudHooks::isDialogueOpen = [] { return true; };
    bar->GetIcon(0)->OnClick();
    EXPECT_FALSE(bar->HasSelection()) << "a dialogue is open";
    // The hook must be cleared before the next check, or the open dialogue would still refuse the
    // tap and the ended battle would go untested.
    HudHooks::Reset();

    Game().hasBattleEnded = true;
    bar->GetIcon(0)->OnClick();
    EXPECT_FALSE(bar->HasSelection());
    EXPECT_EQ(description->GetText(), "");
    // The same tap works once the flag is cleared, which shows that the refusals above came from
    // the two conditions and not from a dead icon.
    Game().hasBattleEnded = false;
    bar->GetIcon(0)->OnClick();
    EXPECT_TRUE(bar->HasSelection());
}

TEST_F(RelicBarTest, SelectingAUnitTypeOutlinesItsRelicsOnly) {
    bar->Initialize({R::FLAK_JACKET, R::ELECTRIC_BULLET, R::SOCIAL_BOUNDS});
    // Outlined beforehand so the test can see it removed: selecting a type has to clear relics
    // that do not concern it as well as mark those that do.
    bar->GetIcon(1)->SetOutline();
    bar->GetIcon(4)->SetOutline();  // an empty icon is left as it is
    bar->SelectRelicsOfUnitType(U::MEDIC);
    EXPECT_GT(bar->GetIcon(0)->GetOutlineWidth(), 0.0f);
    EXPECT_EQ(bar->GetIcon(1)->GetOutlineWidth(), 0.0f);
    EXPECT_GT(bar->GetIcon(2)->GetOutlineWidth(), 0.0f);
    EXPECT_GT(bar->GetIcon(4)->GetOutlineWidth(), 0.0f);
}

TEST_F(RelicBarTest, PulsePlaysOnTheRelicsIconOnly) {
    bar->Initialize({R::FLAK_JACKET, R::ELECTRIC_BULLET});
    bar->PulseRelic(R::ELECTRIC_BULLET);
    // The pulse is read one frame in, while the icon is still larger than normal. The 60 frames
    // that follow make 1.2 s, enough for it to end and the scale to return to 1.
    engine::Engine::Get().Frame(0.02f);
    EXPECT_EQ(hudtest::Triggers(bar->elements[0].Get(), "Pulse"), 0);
    EXPECT_EQ(hudtest::Triggers(bar->elements[1].Get(), "Pulse"), 1);
    auto* tw = bar->elements[1]->GetComponent<UiTween>();
    ASSERT_NE(tw, nullptr);
    EXPECT_TRUE(tw->IsPlaying("Pulse"));
    EXPECT_GT(bar->elements[1]->transform().localScale.x, 1.0f);
    for (int i = 0; i < 60; ++i) engine::Engine::Get().Frame(0.02f);
    EXPECT_FALSE(tw->IsPlaying("Pulse"));
    EXPECT_FLOAT_EQ(bar->elements[1]->transform().localScale.x, 1.0f) << "back to its size";
}

TEST_F(RelicBarTest, DescriptionLines) {
    // The expected line is built from the catalogue entry, so rewording a unit does not break this
    // test.
    const UnitDescription& rifle = UnitDescription::GetUnitDescription(U::SOLDIER);
    description->ShowUnitDescription(U::SOLDIER);
    EXPECT_EQ(description->GetText(), rifle.name + " : " + rifle.description);
    EXPECT_EQ(description->GetSubText(), "");
    description->ShowUnitDescription(U::VOID);  // an empty slot
    EXPECT_EQ(description->GetText(), "");

    // Made by hand so the whole text is known here. The sub-text comes from the list of types: two
    // names are joined by a slash, and the single type below has none.
    Relic two(R::FLAK_JACKET, "A RELIC", "Does things.", {U::SOLDIER, U::TANK}, "UI/relics/flak-jacket");
    description->ShowRelicDescription(&two);
    EXPECT_EQ(description->GetText(), "A RELIC : Does things.");
    EXPECT_EQ(description->GetSubText(), "[Rifleman/Tank upgrade]");
    Relic one(R::FLAK_JACKET, "B", "C", {U::SNIPER}, "UI/relics/flak-jacket");
    description->ShowRelicDescription(&one);
    EXPECT_EQ(description->GetSubText(), "[Sniper upgrade]");

    MinefieldModifier mine;
    description->ShowTileModifierDescription(&mine);
    EXPECT_EQ(description->GetText(), "Landmine : explodes under the first unit to step here");
    // The relic before this left "[Sniper upgrade]" in the sub-text, so an empty one shows that a
    // tile's description clears it.
    EXPECT_EQ(description->GetSubText(), "");

    description->ClearDescription();
    EXPECT_EQ(description->GetText(), "");
    EXPECT_EQ(description->GetSubText(), "");
}

}  // namespace
