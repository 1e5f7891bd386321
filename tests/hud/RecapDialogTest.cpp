// The army recap dialog: its two grids of 18 places, the count labels, the card an icon shows and the
// outlines, read from the store.
#include <gtest/gtest.h>

#include <vector>

#include "battle/UnitDescription.h"
#include "campaign/PlayerRunData.h"
#include "effects/Relic.h"
#include "hud/HudTestUtil.h"
#include "platform/store/PlayerPrefs.h"
#include "presentation/hud/RecapDialog.h"
#include "presentation/hud/RecapRelic.h"
#include "presentation/hud/RecapUnit.h"
#include "presentation/hud/RewardCard.h"

namespace {

using U = UnitDescription::units;
using engine::PlayerPrefs;

// Each test writes unit slots, roster or relics to the store and lets the dialog read them. Data
// meant for the first display must therefore be stored before Open, and later changes need a call
// to Show.
class RecapDialogTest : public hudtest::HudTest {
protected:
    RecapDialog& Open() {
        dialog = RecapDialog::Build(&engine::Canvas::Main()->transform());
        Frames(1);
        return *dialog;
    }
    // Takes the first relics in catalogue order. If there are too few, the assertion leaves only
    // this helper: the failure is recorded, nothing is stored, and the calling test goes on.
    static void StoreRelics(size_t count) {
        std::vector<RelicId> held;
        for (const Relic* r : Relic::GetAll())
            if (held.size() < count) held.push_back(r->id);
        ASSERT_EQ(held.size(), count) << "the catalogue holds fewer relics";
        PlayerRunData::SetRelics(1, held);
    }
    // Collects the direct children that carry a T, in child order. Empty places carry the
    // component too, so the size is that of the filled and empty places together.
    template <class T>
    static std::vector<T*> Places(engine::GameObject* grid) {
        std::vector<T*> out;
        for (auto* child : grid->transform().children())
            if (auto* icon = child->GetComponent<T>()) out.push_back(icon);
        return out;
    }
    RecapDialog* dialog = nullptr;
};

TEST_F(RecapDialogTest, UnitsAreCountedByTypeAndTheGridIsFilledWithEmptyPlaces) {
    // Slots and allies are counted together. The slots hold type 3 twice and type 1 once, and the
    // 0 adds nothing; both roster entries begin with type 1. That makes BAZOOKA x2 and SOLDIER 1 +
    // 2 = x3, so two icons in all.
    PlayerPrefs::SetString(PlayerRunData::KEY_PLAYER_UNIT_SLOTS, "3;0;3;1");
    PlayerPrefs::SetString(PlayerRunData::KEY_ALLY_ROSTER, "1-0-2;1-1-4");
    RecapDialog& d = Open();
    ASSERT_EQ(d.unitIcons.size(), 2u);
    EXPECT_EQ(d.unitIcons[0]->unit->type, U::BAZOOKA);
    EXPECT_EQ(d.unitIcons[0]->text->text, "x2");
    EXPECT_EQ(d.unitIcons[1]->unit->type, U::SOLDIER);
    EXPECT_EQ(d.unitIcons[1]->text->text, "x3");
    const auto places = Places<RecapUnit>(d.unitList.Get());
    ASSERT_EQ(places.size(), static_cast<size_t>(RecapDialog::MAX_SLOTS));
    for (size_t i = 2; i < places.size(); ++i) {
        EXPECT_EQ(places[i]->unit, nullptr);
        EXPECT_EQ(places[i]->text->text, "");
    }
    EXPECT_EQ(RecapUnit::CountLabel(1), "") << "a single unit has no label";
}

TEST_F(RecapDialogTest, RelicGridsHoldEveryRelicAndEmptyPlacesOnlyUpToEighteen) {
    struct Case {
        size_t relics, empty;
    };
    // Empty places pad the grid to 18: 5 relics leave 18 - 5 = 13. With 20 relics there is no
    // padding and the grid grows to 20, so no relic is hidden.
    for (const Case& c : {Case{0, 18}, Case{5, 13}, Case{18, 0}, Case{20, 0}}) {
        StoreRelics(c.relics);
        RecapDialog& d = Open();
        EXPECT_EQ(d.relicIcons.size(), c.relics) << c.relics;
        const auto places = Places<RecapRelic>(d.relicList.Get());
        EXPECT_EQ(places.size(), c.relics + c.empty) << c.relics;
        size_t empty = 0;
        for (auto* p : places) empty += p->relic == nullptr;
        EXPECT_EQ(empty, c.empty) << c.relics;
        // Each round builds a new dialog, so the last one is removed before the next Open.
        engine::World::Get().DestroyAll();
        Frames(1);
    }
}

TEST_F(RecapDialogTest, TappingAUnitOutlinesEveryIconOfItsTypeAndShowsItsCard) {
    // Two units and two relics leave most of the 18 places empty, so the last place in each grid
    // is an empty one. Icon 0 stands for type 3 and icon 1 for type 1, the soldier tapped below.
    PlayerPrefs::SetString(PlayerRunData::KEY_PLAYER_UNIT_SLOTS, "3;1");
    StoreRelics(2);
    RecapDialog& d = Open();
    RewardCard& card = *d.rewardCard;
    const std::string instructions = card.description->text;
    // An empty place does nothing.
    Places<RecapUnit>(d.unitList.Get()).back()->OnClick();
    Places<RecapRelic>(d.relicList.Get()).back()->OnClick();
    EXPECT_EQ(card.description->text, instructions);
    EXPECT_EQ(card.reward.type, "");

    d.unitIcons[1]->OnClick();
    EXPECT_EQ(card.reward.type, "NEW_UNIT");
    EXPECT_EQ(card.reward.uuid, -1);
    EXPECT_EQ(card.reward.GetInt("unitType"), static_cast<int>(U::SOLDIER));
    EXPECT_EQ(card.type->text, "UNIT");
    EXPECT_EQ(d.unitIcons[1]->GetOutlineWidth(), RecapUnit::OUTLINE_WIDTH);
    EXPECT_EQ(d.unitIcons[0]->GetOutlineWidth(), 0.0f);

    // Tapping a relic while a unit is selected shows that both grids share one selection: the
    // unit's outline has to go back to 0.
    d.relicIcons[0]->OnClick();
    EXPECT_EQ(card.reward.type, "NEW_RELIC");
    EXPECT_EQ(card.reward.GetInt("relicId"), static_cast<int>(d.relicIcons[0]->relic->id));
    EXPECT_EQ(card.type->text, "RELIC");
    EXPECT_EQ(d.relicIcons[0]->GetOutlineWidth(), RecapRelic::OUTLINE_WIDTH);
    EXPECT_EQ(d.unitIcons[1]->GetOutlineWidth(), 0.0f) << "one selection at a time";
}

TEST_F(RecapDialogTest, ShowAndCloseMoveTheDialogOnAndOffScreenAndShowTheArmyAsItIsNow) {
    RecapDialog& d = Open();
    EXPECT_FALSE(d.IsShown());
    EXPECT_TRUE(d.unitIcons.empty());
    // The store changes after the dialog was built, so the icon can appear only if Show reads the
    // army again.
    PlayerPrefs::SetString(PlayerRunData::KEY_PLAYER_UNIT_SLOTS, "2");
    d.Show();
    EXPECT_TRUE(d.IsShown());
    ASSERT_EQ(d.unitIcons.size(), 1u);
    EXPECT_EQ(d.unitIcons[0]->unit->type, U::SHOTGUN);
    // The places are counted after a frame, when the icons of the first build must have left the
    // grid. Old and new places together would come to more than 18.
    Frames(1);
    EXPECT_EQ(Places<RecapUnit>(d.unitList.Get()).size(), static_cast<size_t>(RecapDialog::MAX_SLOTS))
        << "the old icons are gone";
    d.OnClose();
    EXPECT_FALSE(d.IsShown());
    EXPECT_EQ(d.transform().localPosition.y, RecapDialog::HIDDEN_POSITION.y);
}

}  // namespace
