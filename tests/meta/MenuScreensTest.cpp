// The main menu, the settings dialog and the two achievement screens, built by their own builders over a store
// the test prepares; the scenes they open are stand-ins that count their builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "battle/PreBattleQueue.h"
#include "campaign/PlayerRunData.h"
#include "meta/AchievementManager.h"
#include "meta/achievements/AchievementListScene.h"
#include "meta/achievements/AchievementPanel.h"
#include "meta/achievements/AchievementSceneManager.h"
#include "meta/achievements/AchievementUnlockedScene.h"
#include "meta/achievements/AchivementUnlockedManager.h"
#include "meta/menu/MenuManager.h"
#include "meta/menu/MenuScene.h"
#include "meta/menu/MenuTexts.h"
#include "meta/menu/SettingsDialogView.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "platform/render/ImageFile.h"
#include "platform/store/PlayerPrefs.h"
#include "presentation/MusicManager.h"
#include "presentation/SettingsDialog.h"
#include "presentation/SoundManager.h"
#include "support/StoreFixture.h"

using ID = AchievementManager::ID;
using engine::PlayerPrefs;

namespace {

class MenuScreensTest : public support::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        UnregisterAll();  // whatever another test left registered
        RegisterMenuScene();
        RegisterAchievementListScene();
        RegisterAchievementUnlockedScene();
        for (const char* name : {"GameScene", "MapScene"}) StandIn(name);
    }
    void TearDown() override {
        // Objects are destroyed before the scenes are unregistered and the store is taken down, so
        // nothing built by a test outlives what it uses.
        engine::World::Get().DestroyAll();
        UnregisterAll();
        engine::Time::timeScale = 1.0f;
        engine::Input::Reset();
        engine::Settings::Reset();
        StoreFixture::TearDown();
    }
    // Registrations outlive a test: the stand-ins must not, and a scene a test does not build must be absent.
    static void UnregisterAll() {
        for (const char* name : {"Menu", "AchievementScene", "AchievementUnlocked", "GameScene", "MapScene",
                                 "GeneralSelectionMenu", "Elsewhere"})
            engine::SceneManager::Unregister(name);
    }
    void StandIn(const std::string& name) {
        // The callback holds a pointer to this fixture and must not be called after the test,
        // which is why TearDown unregisters the names. The name is copied because the argument is
        // gone by the time the scene is built.
        engine::SceneManager::Register(name, [this, name] { ++builds[name]; });
    }
    // Wraps the scene builder so the test sees how often it was opened.
    void Count(const std::string& name, void (*build)()) {
        // This takes the place of the registration SetUp made under the same name. Visits before
        // the call are therefore not counted.
        engine::SceneManager::Register(name, [this, name, build] {
            ++builds[name];
            build();
        });
    }
    void Open(const std::string& name) {
        // The frame after the load is part of the elapsed time, so the waits in the tests run one
        // frame longer than their figures.
        engine::SceneManager::LoadScene(name, true);
        Frame();
    }
    void Frame() { engine::Engine::Get().Frame(engine::Time::fixedDeltaTime); }
    void RunFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / engine::Time::fixedDeltaTime + 0.5f); ++i) Frame();
    }
    // Writes the three keys that make up a stored run, plus the day. The day is not needed for a
    // run to count as stored; without it the menu shows day 1.
    void StoreRun(int day) {
        PlayerPrefs::SetString("PlayerTeam_1", "1-0-0");
        PlayerPrefs::SetString("PlayerTeamRelics_1", "");
        PlayerPrefs::SetString("PlayerUnitSlots", "1;0");
        PlayerPrefs::SetInt("IAPlayerDifficulty", day);
    }
    // The check covers the parents too, so a button under a hidden parent is not shown. A null
    // button counts as hidden.
    static bool Shown(engine::UIButton* b) { return b && b->gameObject()->activeInHierarchy(); }
    MenuManager& Menu() { return *MenuManager::instance; }

    // Reading a missing name with [] adds it with 0, which changes empty() and size(). Checks on
    // those have to come before such a read, or read only names that were built.
    std::map<std::string, int> builds;
};

TEST_F(MenuScreensTest, TheButtonsFollowTheStore) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;  // of the stored run; empty: none
        // A day of 0 means the key is not written at all.
        int day;
        bool completed;  // an achievement
        bool continues, achievements;
        std::string continueLabel;
    };
    // A run counts as stored only with its team, relics and slots together: leaving out the team
    // or the slots hides Continue again. Achievements show on one completed achievement, whether
    // or not there is a run.
    const std::vector<Case> cases = {
        {"empty store", {}, 1, false, false, false, ""},
        {"run on day 12", {"PlayerTeam_1", "PlayerTeamRelics_1", "PlayerUnitSlots"}, 12, false, true, false,
         "CONTINUE [DAY 12]"},
        {"first battle never started", {"PlayerTeamRelics_1", "PlayerUnitSlots"}, 1, false, false, false, ""},
        {"slot bar gone", {"PlayerTeam_1", "PlayerTeamRelics_1"}, 3, false, false, false, ""},
        {"achievement completed", {}, 1, true, false, true, ""},
        {"run and achievement, day absent", {"PlayerTeam_1", "PlayerTeamRelics_1", "PlayerUnitSlots"}, 0, true, true,
         true, "CONTINUE [DAY 1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        // The same text serves for all keys because the menu only needs them to be present here.
        for (const std::string& k : c.keys) PlayerPrefs::SetString(k, "1-0-0");
        if (c.day > 0) PlayerPrefs::SetInt("IAPlayerDifficulty", c.day);
        if (c.completed) AchievementManager::GetInstance().SetProgress(ID::PILLS, 1);
        Open("Menu");
        EXPECT_FALSE(Shown(Menu().newGameButton.Get())) << "nothing before the wait";
        EXPECT_FALSE(Menu().title->activeSelf());
        // The waits add up: 2.6 s is just past the title's 2.5 s, and another 2.5 s makes 5.1 s,
        // just past the 5.05 s of the buttons.
        RunFor(2.6f);
        EXPECT_TRUE(Menu().title->activeSelf()) << "the title after 2.5 s";
        EXPECT_FALSE(Shown(Menu().newGameButton.Get()));
        RunFor(2.5f);
        EXPECT_TRUE(Shown(Menu().newGameButton.Get())) << "the buttons after 5.05 s";
        EXPECT_TRUE(Menu().version->activeSelf());
        EXPECT_TRUE(Menu().credits->activeSelf());
        EXPECT_EQ(Shown(Menu().continueButton.Get()), c.continues);
        if (c.continues) {
            EXPECT_EQ(Menu().continueLabel->text, c.continueLabel);
        }
        EXPECT_EQ(Shown(Menu().achievementButton.Get()), c.achievements);
        // Shown buttons stack without gaps, each far enough from the next for a thumb.
        float last = 1e9f;
        for (engine::UIButton* b : {Menu().newGameButton.Get(), Menu().continueButton.Get(),
                                    Menu().achievementButton.Get()}) {
            if (!Shown(b)) continue;
            // Positions fall going down the stack. A hidden button takes no place: without
            // Continue, the achievements button sits one step below New Game, not two.
            const float y = b->transform().localPosition.y;
            if (last < 1e9f) {
                EXPECT_FLOAT_EQ(last - y, MenuManager::BUTTON_STEP);
            }
            // The step less the button's height is the free space between two neighbours.
            EXPECT_GE(MenuManager::BUTTON_STEP - b->size.y, 22.0f);
            last = y;
        }
        // The flag for a fresh unlock lives in the manager and not in the store, so DeleteAll
        // alone would carry it into the next case.
        AchievementManager::GetInstance().ResetSession();
    }
}

TEST_F(MenuScreensTest, ATapOrAKeyDuringTheWaitShowsEverythingAtOnce) {
    StoreRun(4);
    for (const char* input : {"tap", "key", "nothing"}) {
        SCOPED_TRACE(input);
        Open("Menu");
        // One second is before even the title appears, so a skip has both title and buttons to
        // bring forward.
        RunFor(1.0f);
        if (std::string(input) == "tap") {
            engine::Input::FeedPointerDown({200, 900});
        } else if (std::string(input) == "key") {
            engine::Input::FeedKeyDown(engine::Key::Space);
        }
        Frame();
        // Releases the key or pointer, so that it is not still held when the next round opens the
        // menu.
        engine::Input::Reset();
        const bool skipped = std::string(input) != "nothing";
        EXPECT_EQ(Menu().AreButtonsShown(), skipped);
        EXPECT_EQ(Menu().title->activeSelf(), skipped);
        EXPECT_EQ(Shown(Menu().continueButton.Get()), skipped);
        if (skipped) {
            EXPECT_EQ(Menu().continueLabel->text, "CONTINUE [DAY 4]");
        }
        // With the second already run this makes 4.9 s and two frames, still short of 5.05 s. The
        // 0.3 s that follow go past it.
        RunFor(3.9f);
        EXPECT_EQ(Menu().AreButtonsShown(), skipped) << "the wait still holds for a player who does nothing";
        RunFor(0.3f);
        EXPECT_TRUE(Menu().AreButtonsShown());
    }
    EXPECT_TRUE(builds.empty()) << "skipping never leaves the menu";
}

TEST_F(MenuScreensTest, NewGameOverAStoredRunAsksFirst) {
    StoreRun(12);
    Open("Menu");
    RunFor(5.2f);
    // Click calls the button directly, without pointer input, so the place of the button on screen
    // plays no part.
    Menu().newGameButton->Click();
    EXPECT_TRUE(Menu().IsConfirmShown());
    EXPECT_TRUE(MenuManager::HasSaveFile()) << "nothing deleted before the answer";
    engine::GameObject* dialog = Menu().confirmNewGameDialog.Get();
    auto* cancel = dialog->transform().Find("Cancel")->gameObject()->GetComponent<engine::UIButton>();
    auto* confirm = dialog->transform().Find("Confirm")->gameObject()->GetComponent<engine::UIButton>();
    cancel->Click();
    EXPECT_FALSE(Menu().IsConfirmShown());
    // A closed dialog is recognised by its position: it is parked at CONFIRM_HIDDEN_X.
    EXPECT_EQ(dialog->transform().localPosition.x, MenuManager::CONFIRM_HIDDEN_X);
    EXPECT_TRUE(MenuManager::HasSaveFile());
    // A scene change comes with a delay, so time has to pass before an empty count means that
    // cancelling led nowhere.
    RunFor(1.0f);
    EXPECT_TRUE(builds.empty());

    Menu().newGameButton->Click();
    ASSERT_TRUE(Menu().IsConfirmShown());
    // An event left over from the old run. Confirming must empty the queue, or the new run would
    // present a unit that belongs to the deleted one.
    PreBattleQueue::GetInstance().QueueEvent(PreBattleEvent::EventType::NEW_UNIT, {{"unitType", 1}});
    confirm->Click();
    // The extra clicks come while the change of scene is still under way and must not start a
    // second one.
    confirm->Click();
    Menu().newGameButton->Click();
    EXPECT_FALSE(MenuManager::HasSaveFile());
    EXPECT_FALSE(PlayerPrefs::HasKey("IAPlayerDifficulty")) << "the old run is gone";
    EXPECT_EQ(PreBattleQueue::GetInstance().Count(), 0u) << "and what it would have pointed out";
    RunFor(1.0f);
    EXPECT_EQ(builds["GameScene"], 1) << "no general selection built: a general-free run, once";
}

TEST_F(MenuScreensTest, NewGameGoesToTheAnnouncementOrTheGeneralSelection) {
    Open("Menu");
    RunFor(5.2f);
    EXPECT_FALSE(Menu().IsConfirmShown());
    StandIn("GeneralSelectionMenu");
    EXPECT_EQ(MenuManager::NewGameScene(), "GeneralSelectionMenu");
    // A fresh unlock takes priority over the general selection, though that scene is now available
    // too.
    AchievementManager::GetInstance().SetProgress(ID::MORALE, 1);
    EXPECT_EQ(MenuManager::NewGameScene(), "AchievementUnlocked");
    Menu().newGameButton->Click();
    EXPECT_FALSE(Menu().IsConfirmShown()) << "no run stored: no question";
    RunFor(1.0f);
    EXPECT_EQ(engine::SceneManager::ActiveScene(), "AchievementUnlocked");
}

TEST_F(MenuScreensTest, ContinueOpensTheStoredSceneOnce) {
    struct Case {
        const char* stored;
        std::string opens;
    };
    // A stored name is followed when it is a scene of a run and is registered. The menu is
    // registered but is not part of a run, ShopScene is not registered, and unknown or absent
    // names match nothing; all of these end in GameScene.
    for (const Case& c : std::vector<Case>{{"MapScene", "MapScene"},
                                           {"GameScene", "GameScene"},
                                           {"ShopScene", "GameScene"},  // a run scene not built
                                           {"Menu", "GameScene"},       // not a run scene
                                           {"../../etc", "GameScene"},
                                           {nullptr, "GameScene"}}) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        // The size of the map is checked for each case, so counts from the case before must go.
        builds.clear();
        StoreRun(5);
        if (c.stored)
            PlayerPrefs::SetString("ActiveScene", c.stored);
        else
            PlayerPrefs::DeleteKey("ActiveScene");
        Open("Menu");
        RunFor(5.2f);
        ASSERT_TRUE(Shown(Menu().continueButton.Get()));
        Menu().continueButton->Click();
        Menu().continueButton->Click();
        // The first click decides. New Game must not ask its question or delete the run once
        // Continue is on its way.
        Menu().newGameButton->Click();
        RunFor(1.0f);
        EXPECT_EQ(builds[c.opens], 1);
        EXPECT_EQ(builds.size(), 1u) << "one scene change only";
        EXPECT_EQ(PlayerRunData::GetDay(), 5) << "the run is kept";
    }
}

TEST_F(MenuScreensTest, TheSettingsSwitchesAndTheWayBack) {
    Open("Menu");
    SettingsDialog* d = SettingsDialog::instance;
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->IsShown());
    d->Show();
    EXPECT_TRUE(d->IsShown());
    // The button of the current state is the disabled one, so a disabled On button means music is
    // on.
    EXPECT_FALSE(d->musicOnButton->interactable) << "absent means on";
    EXPECT_TRUE(d->musicOffButton->interactable);
    d->musicOffButton->Click();
    // The default passed is the opposite of the expected value, so the check passes only if the
    // switch really stored something. The other reads after a click do the same.
    EXPECT_EQ(PlayerPrefs::GetInt("MusicEnabled", 1), 0);
    EXPECT_TRUE(d->musicOnButton->interactable);
    EXPECT_FALSE(d->musicOffButton->interactable);
    engine::AudioSource* sfx = MusicManager::GetInstance().GetSFXSource();
    ASSERT_NE(sfx, nullptr);
    // Counts sounds played once through the effects source, which shows whether a click was heard
    // without any audio output.
    const int before = sfx->oneShotCount;
    d->soundsOffButton->Click();
    EXPECT_EQ(PlayerPrefs::GetInt("SoundsEnabled", 1), 0);
    EXPECT_FALSE(d->soundsOffButton->interactable);
    EXPECT_EQ(sfx->oneShotCount, before) << "switching sounds off is silent";
    d->soundsOnButton->Click();
    EXPECT_EQ(PlayerPrefs::GetInt("SoundsEnabled", 0), 1);
    EXPECT_EQ(sfx->oneShotCount, before + 1) << "switching them on says so";
    EXPECT_EQ(PlayerPrefs::GetInt("MusicEnabled", 1), 0) << "each switch on its own";
    d->OnClose();
    EXPECT_FALSE(d->IsShown());

    // Elsewhere, the dialog leads back to the menu at normal speed, once; the run stays.
    StoreRun(7);
    // A scene with just the dialog and its button, standing for any place other than the menu.
    engine::SceneManager::Register("Elsewhere", [] {
        BuildSettingsDialog(&engine::Canvas::Main()->transform());
        BuildSettingsButton(&engine::Canvas::Main()->transform());
    });
    Count("Menu", BuildMenuScene);
    Open("Elsewhere");
    // A paused game is the hard case: the way back has to work at time scale 0 and must set it to
    // 1, or the menu would open frozen.
    engine::Time::timeScale = 0.0f;
    ASSERT_NE(SettingsDialog::instance, nullptr);
    SettingsDialog::instance->Show();
    EXPECT_TRUE(SettingsDialog::instance->musicOnButton->interactable) << "music was switched off above";
    SettingsDialog::instance->BackToMenu();
    // The second call comes before the scene has changed and must not open the menu twice.
    SettingsDialog::instance->BackToMenu();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    RunFor(1.0f);
    EXPECT_EQ(builds["Menu"], 1);
    EXPECT_TRUE(MenuManager::HasSaveFile());
}

TEST_F(MenuScreensTest, TheStatisticsSwitchNeedsAHostAndDefaultsOnWithOne) {
    const auto file = Overlay() / "settings.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // UseFile reads it. The later rewrites depend on this as well.
    std::ofstream(file) << "{}";
    engine::Settings::UseFile(file);
    Open("Menu");
    SettingsDialog* d = SettingsDialog::instance;
    ASSERT_NE(d, nullptr);
    d->Show();
    // Without a host both buttons are disabled, unlike the other switches, where one of the two
    // can be pressed.
    EXPECT_FALSE(d->statsOnButton->interactable) << "no host: nothing to switch";
    EXPECT_FALSE(d->statsOffButton->interactable);
    EXPECT_FALSE(SettingsDialog::IsStatsUploadEnabled());

    std::ofstream(file, std::ios::trunc) << R"({"stats": {"host": "stats.example.org"}})";
    engine::Settings::UseFile(file);
    // The dialog is already open and does not notice the new settings by itself here, so its
    // buttons are refreshed by hand.
    d->UpdateButtonStatus();
    EXPECT_TRUE(SettingsDialog::IsStatsUploadEnabled()) << "absent means on once a host is set";
    EXPECT_FALSE(d->statsOnButton->interactable);
    EXPECT_TRUE(d->statsOffButton->interactable);
    engine::AudioSource* sfx = MusicManager::GetInstance().GetSFXSource();
    ASSERT_NE(sfx, nullptr);
    const int before = sfx->oneShotCount;
    d->statsOffButton->Click();
    EXPECT_EQ(PlayerPrefs::GetInt(SettingsDialog::KEY_STATS_UPLOAD, 1), 0);
    EXPECT_FALSE(SettingsDialog::IsStatsUploadEnabled());
    EXPECT_TRUE(d->statsOnButton->interactable);
    EXPECT_FALSE(d->statsOffButton->interactable);
    d->statsOnButton->Click();
    EXPECT_EQ(PlayerPrefs::GetInt(SettingsDialog::KEY_STATS_UPLOAD, 0), 1);
    EXPECT_TRUE(SettingsDialog::IsStatsUploadEnabled());
    // Sounds are on throughout, so switching statistics off is heard too; only switching sounds
    // off is silent.
    EXPECT_EQ(sfx->oneShotCount, before + 2) << "each switch says so";
    EXPECT_EQ(PlayerPrefs::GetInt("MusicEnabled", 1), 1) << "each switch on its own";
    EXPECT_EQ(PlayerPrefs::GetInt("SoundsEnabled", 1), 1);

    // The player's word is kept, even while the host is gone again.
    d->statsOffButton->Click();
    std::ofstream(file, std::ios::trunc) << "{}";
    engine::Settings::UseFile(file);
    EXPECT_FALSE(SettingsDialog::IsStatsUploadEnabled());
    // Upload needs both a host and the player's consent. The stored 0 remains, so a host that
    // comes back does not turn it on again.
    EXPECT_EQ(PlayerPrefs::GetInt(SettingsDialog::KEY_STATS_UPLOAD, 1), 0);
}

// Every switch of the dialog keeps the sizes a thumb needs: 122 px buttons, 22 px apart, labels of 32 px or more.
TEST_F(MenuScreensTest, TheSettingsDialogsSwitchesAreThumbSized) {
    Open("Menu");
    SettingsDialog* d = SettingsDialog::instance;
    ASSERT_NE(d, nullptr);
    std::vector<engine::UIButton*> buttons = {d->musicOnButton.Get(),  d->musicOffButton.Get(), d->soundsOnButton.Get(),
                                              d->soundsOffButton.Get(), d->statsOnButton.Get(), d->statsOffButton.Get()};
    for (engine::UIButton* b : buttons) {
        ASSERT_NE(b, nullptr);
        const engine::Rect r = b->CanvasRect();
        // The shorter side is measured, so a wide but flat button would fail.
        EXPECT_GE(std::min(r.w, r.h), 122.0f) << b->gameObject()->name;
    }
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const engine::Rect a = buttons[i]->CanvasRect(), b = buttons[j]->CanvasRect();
            // The gap along an axis is positive when the two are apart and negative when they
            // overlap on it. For a at x 0 and b at 144, both 122 wide, it is the larger of 22 and
            // -266, so 22.
            const float gapX = std::max(b.x - (a.x + a.w), a.x - (b.x + b.w));
            const float gapY = std::max(b.y - (a.y + a.h), a.y - (b.y + b.h));
            // Being apart on one axis is enough, as buttons in a row share their height. The 0.01
            // allows for rounding in the float positions.
            EXPECT_GE(std::max(gapX, gapY), 22.0f - 0.01f)
                << buttons[i]->gameObject()->name << " and " << buttons[j]->gameObject()->name;
        }
    for (engine::UIButton* b : buttons) {
        auto* label = b->gameObject()->GetComponentInChildren<engine::UIText>();
        ASSERT_NE(label, nullptr);
        EXPECT_GE(label->fontSize, 32.0f);
    }
}

TEST_F(MenuScreensTest, AfterACompletingRunEachUnlockIsAnnouncedOnceInListOrder) {
    AchievementManager& m = AchievementManager::GetInstance();
    // A run that reached day 9, killed the 150th soldier and went past 100 credits.
    m.SetProgress(ID::KILL_150_SOLDIERS, 149);
    m.AddProgress(ID::KILL_150_SOLDIERS, 1);
    m.SetProgress(ID::PIGGY_BANK, 1);
    m.SetProgress(ID::REACH_DAY_8, 9);
    // Two of three shotguns stays incomplete, so it must be missing from the announcements and
    // show as partial progress in the list.
    m.AddProgress(ID::UPGRADE_3_SHOTGUNS, 2);
    Count("AchievementUnlocked", BuildAchievementUnlockedScene);
    Open("AchievementUnlocked");
    std::vector<std::string> shown;
    // Ends when another scene takes over. The limit of five keeps a screen that leads back to
    // itself from looping forever.
    for (int visit = 0; visit < 5 && engine::SceneManager::ActiveScene() == "AchievementUnlocked"; ++visit) {
        // Each visit builds the scene anew, so the manager has to be looked up again every time.
        auto* manager = engine::GameObject::Find("AchivementUnlockedManager")->GetComponent<AchivementUnlockedManager>();
        ASSERT_NE(manager->Shown(), nullptr);
        shown.push_back(manager->Shown()->id);
        EXPECT_EQ(manager->title->text, manager->Shown()->title);
        EXPECT_EQ(manager->description->text, manager->Shown()->instructions);
        // Shown gives a const pointer, while GetSprite needs one that is not.
        EXPECT_EQ(manager->picture->sprite, const_cast<Achievement*>(manager->Shown())->GetSprite());
        manager->nextButton->Click();
        manager->nextButton->Click();
        RunFor(1.0f);
    }
    // The soldiers were completed first and the day last, so this order can only come from the
    // list.
    EXPECT_EQ(shown, (std::vector<std::string>{"reach_day_8", "kill_150_soldiers", "piggy_bank"}));
    EXPECT_EQ(builds["AchievementUnlocked"], 3) << "one visit each, a double tap opens nothing more";
    EXPECT_EQ(engine::SceneManager::ActiveScene(), "Menu") << "no general selection built: on to the menu";
    EXPECT_FALSE(m.HasUnlockedAchivementThisSession());

    // The list: all seventeen, in order, with their progress.
    Count("Menu", BuildMenuScene);
    Open("AchievementScene");
    auto* list = engine::GameObject::Find("AchievementSceneManager")->GetComponent<AchievementSceneManager>();
    EXPECT_EQ(list->header->text, "ACHIEVEMENTS (3/17)");
    ASSERT_EQ(list->Panels().size(), 17u);
    const std::vector<Achievement*> all = m.GetAchievements();
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i]->id);
        AchievementPanel* p = list->Panels()[i].Get();
        // The panel's heading is the achievement's type, not its title.
        EXPECT_EQ(p->title->text, all[i]->type);
        EXPECT_EQ(p->description->text, all[i]->instructions);
        if (all[i]->IsCompleted()) {
            EXPECT_EQ(p->icon->sprite, all[i]->GetSprite());
            // A completed panel shows the real picture and reports no progress, even though its
            // counter is at or past the target.
            EXPECT_EQ(p->Progression(), 0.0f);
        } else {
            EXPECT_NE(p->icon->sprite, all[i]->GetSprite()) << "what it unlocks stays hidden";
            EXPECT_FLOAT_EQ(p->Progression(), static_cast<float>(all[i]->GetProgress()) / all[i]->target);
        }
    }
    // Index 4 is the shotgun entry in list order.
    EXPECT_FLOAT_EQ(list->Panels()[4]->Progression(), 2.0f / 3.0f) << "two of three shotguns";
    EXPECT_EQ(list->Panels()[4]->count->text, "2/3");
    list->backButton->Click();
    list->backButton->Click();
    RunFor(1.0f);
    EXPECT_EQ(builds["Menu"], 1);
}

// The announcement drawn: the achievement's picture where the screen shows it, not the backdrop. Set
// TRENCHLINE_KEEP_SHOTS=DIR to keep the picture.
TEST_F(MenuScreensTest, TheAnnouncementShowsThePictureOfWhatWasUnlocked) {
    namespace fs = std::filesystem;
    // The other tests run without a backend; this one needs something to draw with, and it is
    // started before the scene opens.
    auto backend = engine::CreateHeadlessBackend();
    std::string error;
    ASSERT_TRUE(backend->Init(engine::BackendOptions{}, error)) << error;
    AchievementManager::GetInstance().SetProgress(ID::REACH_DAY_8, 8);
    Open("AchievementUnlocked");
    RunFor(2.0f);  // the cover is gone
    const char* keep = std::getenv("TRENCHLINE_KEEP_SHOTS");
    const fs::path dir = keep ? fs::path(keep) : fs::temp_directory_path();
    // The process id keeps two test runs that share a directory from writing the same picture.
    const fs::path png = dir / ("tl-unlocked-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(backend->SaveScreenshot(png.string(), error)) << error;
    auto img = engine::LoadImageFile(png.string(), &error);
    backend->Shutdown();
    // The file is removed before the image is checked, so a failed load leaves nothing behind.
    if (!keep) fs::remove(png);
    ASSERT_TRUE(img) << error;
    // The picture sits at canvas (0, 170): reference pixel (960, 370). The general's portrait is not the flat
    // dark backdrop.
    int differing = 0;
    // Seven points are read across the middle of the picture, 20 pixels apart.
    for (int dx = -60; dx <= 60; dx += 20) {
        auto p = img->At(960 + dx, 370);
        // A point counts when its three channel differences from the backdrop add up to more than
        // 40. For (60, 70, 60) that is 13 + 18 + 12 = 43, so it counts. Small shifts in shade do
        // not, and four of the seven points are enough, since parts of the portrait may be dark.
        if (std::abs(p.r - 47) + std::abs(p.g - 52) + std::abs(p.b - 48) > 40) ++differing;
    }
    EXPECT_GE(differing, 4);
}

TEST_F(MenuScreensTest, TheUnlockScreenWithNothingWaitingGoesOn) {
    StandIn("GeneralSelectionMenu");
    Open("AchievementUnlocked");
    auto* manager = engine::GameObject::Find("AchivementUnlockedManager")->GetComponent<AchivementUnlockedManager>();
    EXPECT_EQ(manager->Shown(), nullptr);
    EXPECT_EQ(AchivementUnlockedManager::NextScene(), "GeneralSelectionMenu");
    // With nothing to announce, the button still has to work, or the player would be stuck on an
    // empty screen.
    manager->nextButton->Click();
    RunFor(1.0f);
    EXPECT_EQ(builds["GeneralSelectionMenu"], 1);
}

TEST_F(MenuScreensTest, AMissingMenuTextShowsItsKeyAndSaysWhere) {
    // One good entry, one of the wrong type and the rest absent, so each way of reading a text is
    // met.
    WriteAsset("Config/menu-texts.json", R"({"newGame": "GO", "title": 5})");
    // Texts read earlier are dropped, so the next Get reads the file just written.
    MenuTexts::Reset();
    EXPECT_EQ(MenuTexts::Get("newGame"), "GO");
    EXPECT_TRUE(engine::Log::Contains("Config/menu-texts: entry \"title\" is not a text"));
    // An entry of the wrong type falls back to its key, just as an absent one does.
    EXPECT_EQ(MenuTexts::Get("title"), "title");
    EXPECT_EQ(MenuTexts::Get("achievements"), "achievements");
    EXPECT_TRUE(engine::Log::Contains("Menu text \"achievements\" missing from Config/menu-texts"));
    Open("Menu");  // builds with the gaps showing
    RunFor(5.2f);
    EXPECT_TRUE(Shown(Menu().newGameButton.Get()));
    // Without this the gaps of this test's file would show up in the next test that builds a menu.
    MenuTexts::Reset();
}

}  // namespace
