// Leaving a battle: the won overlay goes on to the next day's battle, the defeat overlay starts a new run,
// each once; and where the program opens.
#include "FlowScene.h"
#include "app/GameRegistry.h"
#include "campaign/PlayerRunData.h"
#include "campaign/SceneMaster.h"
#include "meta/menu/MenuManager.h"
#include "presentation/hud/BattleWonOverlay.h"
#include "presentation/hud/GameOverOverlay.h"

using namespace flowtest;
using U = UnitDescription::units;

namespace {

class SceneFlowTest : public FlowScene {
protected:
    template <class T>
    T* Find() {
        T* found = nullptr;
        engine::World::Get().ForEach([&](engine::GameObject& o) {
            if (!found) found = o.GetComponent<T>();
        });
        return found;
    }
    // Starts the battle with every enemy already beaten.
    void WinAtOnce() {
        for (Unit* e : Enemies()) e->Damage(1000);
        Game().NextDay();
        ASSERT_TRUE(RunUntil([&] { return Game().battleWonOverlay && Game().battleWonOverlay->activeSelf(); }, 30.0f));
    }
};

TEST_F(SceneFlowTest, TheWonOverlayGoesOnToTheNextDaysBattleOnce) {
    engine::PlayerPrefs::SetString(PlayerUnitSlots::SAVE_KEY, "1;2");
    PlayerRunData::SetNextReward("PICKUP");
    engine::PlayerPrefs::SetString("PlayerTeamRelics_1", "52");  // the piggy bank
    engine::PlayerPrefs::SetString("PlayerTeam_-1", "1-13-2");
    Open();
    TapSlot(0);
    TapCell({1, 2});
    RunFor(0.5f);
    ASSERT_EQ(Allies().size(), 1u);
    WinAtOnce();
    EXPECT_EQ(PlayerRunData::GetMoney(), 1) << "the survivor's credit";
    auto* overlay = Find<BattleWonOverlay>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->confirmButton);
    // The healing card: at full health it changes nothing this test looks at.
    int heal = -1;
    for (size_t i = 0; i < overlay->generatedRewards.size(); ++i)
        if (overlay->generatedRewards[i].GetString("pickup") == "HEAL") heal = static_cast<int>(i);
    ASSERT_GE(heal, 0);
    overlay->PickReward(heal);
    overlay->confirmButton->Click();
    overlay->confirmButton->Click();
    Game().NextBattle();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PlayerTeam_-1")) << "the beaten formation is forgotten";
    EXPECT_EQ(PlayerRunData::GetDay(), 2);
    EXPECT_EQ(PlayerRunData::GetMoney(), 3) << "and the piggy bank pays 2";
    ASSERT_TRUE(RunUntil([&] { return builds == 2; }, 5.0f));
    RunFor(2.0f);
    EXPECT_EQ(builds, 2) << "one scene change";
    // The next battle: the army as it stood when this one started, a new enemy formation.
    ASSERT_NE(GameManager::instance, nullptr);
    EXPECT_TRUE(Game().IsPlanningPhase());
    ASSERT_NE(AllyAt({1, 2}), nullptr);
    EXPECT_EQ(AllyAt({1, 2})->GetUnitType(), U::SOLDIER);
    EXPECT_EQ(Slot(0).GetUnitType(), U::SHOTGUN);
    EXPECT_FALSE(Enemies().empty());
    EXPECT_TRUE(engine::Log::Contains("Enemy spawn fallback!!"));
}

TEST_F(SceneFlowTest, TheDefeatOverlayStartsANewRunOnce) {
    engine::PlayerPrefs::SetString(PlayerUnitSlots::SAVE_KEY, "11;14");
    PlayerRunData::SetDay(6);
    PlayerRunData::SetHealth(1);
    Open();
    ASSERT_FALSE(Enemies().empty());
    Game().NextDay();  // nobody placed: the side is beaten at once, and every enemy hurts the general
    ASSERT_TRUE(RunUntil([&] { return Game().battleLostOverlay && Game().battleLostOverlay->activeSelf(); }, 30.0f));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerUnitSlots::SAVE_KEY)) << "the run is deleted";
    auto* overlay = Find<GameOverOverlay>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->button);
    RunFor(1.0f);
    overlay->button->Click();
    overlay->button->Click();
    Game().RestartGame();
    ASSERT_TRUE(RunUntil([&] { return builds == 2; }, 5.0f));
    RunFor(2.0f);
    EXPECT_EQ(builds, 2) << "one scene change";
    EXPECT_EQ(PlayerRunData::GetDay(), 1);
    EXPECT_EQ(PlayerRunData::GetHealth(), PlayerRunData::GetMaxHealth());
    EXPECT_EQ(Slot(0).GetUnitType(), U::SOLDIER) << "the default squad";
    EXPECT_EQ(Slot(2).GetUnitType(), U::SHOTGUN);
}

TEST_F(SceneFlowTest, TheProgramOpensOnTheMenuWhichContinuesTheStoredRunOrStartsANewOne) {
    EXPECT_EQ(DefaultScene(), "Menu");
    // No run: new game starts one, whatever is left of an old one.
    engine::PlayerPrefs::SetInt(PlayerRunData::KEY_DAY, 9);
    EXPECT_FALSE(MenuManager::HasSaveFile());
    MenuManager::DeleteSaveFile();
    EXPECT_EQ(MenuManager::NewGameScene(), "GameScene");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerRunData::KEY_DAY));
    // A run: continued where it was left; a scene that is not a run scene, or not built yet, reads as the battle.
    engine::PlayerPrefs::SetString("PlayerTeam_1", "1-0-0");
    engine::PlayerPrefs::SetString("PlayerTeamRelics_1", "");
    engine::PlayerPrefs::SetString(PlayerUnitSlots::SAVE_KEY, "0");
    engine::PlayerPrefs::SetInt(PlayerRunData::KEY_DAY, 9);
    ASSERT_TRUE(MenuManager::HasSaveFile());
    for (const char* stored : {"Menu", "MapScene", "Victory", "GameScene"}) {
        PlayerRunData::SetActiveScene(stored);
        EXPECT_EQ(MenuManager::ContinueScene(), "GameScene") << stored;
    }
    EXPECT_EQ(PlayerRunData::GetDay(), 9) << "the stored run is kept";
}

}  // namespace
