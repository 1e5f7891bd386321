/*
 * Plays the end of a won campaign from one run's record. Awake claims the single instance and
 * takes the record, Start hides the widgets, writes the rank and starts the Animate routine, and
 * OnContinue leaves for the scene NextScene picks. Animate reveals the widgets in turn and awaits
 * CountUp for each counter, so the counters run one after another. The next button is shown last,
 * after the stamp.
 */
#include "presentation/victory/VictoryManager.h"

#include "campaign/RunFlow.h"
#include "campaign/victory/VictoryRank.h"
#include "meta/AchievementManager.h"
#include "meta/stats/StatisticsServer.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundManager.h"

VictoryManager* VictoryManager::instance = nullptr;

namespace {
void Show(engine::GameObject* obj) {
    if (obj) obj->SetActive(true);
}
void Hide(engine::GameObject* obj) {
    if (obj) obj->SetActive(false);
}
}  // namespace

void VictoryManager::Awake() {
    // A second manager gives way before it takes a record. Start and OnDestroy check instance as
    // well, so the spare one neither touches the widgets nor clears the pointer to the first.
    if (instance && instance != this && instance->IsAlive() && !instance->gameObject()->IsDestroyed()) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    // The final battle ended the run as it was won; opened otherwise with a run stored, the run ends now,
    // before the first frame. Either way a quit from here on finds no run to continue, nothing to recount.
    if (auto held = VictoryRecord::TakeHeld())
        record_ = *held;
    else
        record_ = VictoryRecord::Take();
    promotionSpriteRefs[0] = "UI/void-icon";
    // A promotion level without an entry, such as 6, still shows its wrapper in Animate, with the
    // picture the badge already has.
    for (int level = 1; level <= 5; ++level) promotionSpriteRefs[level] = "UI/promotions/promotion-" + std::to_string(level);
}

void VictoryManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void VictoryManager::Start() {
    if (instance != this) return;
    for (engine::GameObject* o : {title.Get(), rankWrapperText.Get(), nextButton.Get(), promotionWrapper.Get(), rank.Get()})
        Hide(o);
    for (engine::UIText* t : {allyCasualties.Get(), enemyCasualties.Get(), remainingMoney.Get()})
        if (t) Hide(t->gameObject());
    if (auto* r = rankText.Get()) r->text = GetRank();
    MusicManager& music = MusicManager::GetInstance();
    music.PlayTrack(MusicManager::MENU_THEME, MUSIC_SOURCE);
    music.CrossFade(MUSIC_SOURCE);
    engine::Routines::Start(this, Animate());
    // Every ended run posts its record; the upload's routine lives on this screen.
    if (record_.hadRun) StatisticsServer::Push(this, record_.statistics);
}

std::string VictoryManager::GetRank() const {
    return VictoryRank::GetRank(record_.enemyDeaths, record_.allyDeaths, record_.money);
}

std::string VictoryManager::FormatNumber(int n) { return VictoryRank::FormatNumber(n); }

engine::Routine VictoryManager::CountUp(engine::UIText* text, const char* prefix, int target) {
    if (!text) co_return;
    Show(text->gameObject());
    // A target of 0 leaves the counter's first text.
    for (int shown = 0; shown < target;) {
        // The loop ends once NextCount has brought shown up to target, so each step has to grow.
        shown = VictoryRank::NextCount(shown, target);
        co_await engine::WaitSeconds(0.01f);
        text->text = prefix + FormatNumber(shown);
    }
    co_await engine::WaitSeconds(0.5f);
}

engine::Routine VictoryManager::Animate() {
    co_await engine::WaitSeconds(1.0f);
    Show(title.Get());
    co_await engine::WaitSeconds(2.0f);
    if (record_.promotion > 0) {
        auto sprite = promotionSpriteRefs.find(record_.promotion);
        if (auto* img = promotionImage.Get(); img && sprite != promotionSpriteRefs.end()) img->SetSprite(sprite->second);
        Show(promotionWrapper.Get());
        co_await engine::WaitSeconds(0.75f);
    }
    co_await CountUp(allyCasualties.Get(), ALLY_PREFIX, record_.allyDeaths);
    co_await CountUp(enemyCasualties.Get(), ENEMY_PREFIX, record_.enemyDeaths);
    co_await CountUp(remainingMoney.Get(), MONEY_PREFIX, record_.money);
    Show(rankWrapperText.Get());
    co_await engine::WaitSeconds(0.5f);
    if (engine::GameObject* r = rank.Get()) {
        r->SetActive(true);
        if (auto* an = r->GetComponent<engine::Animator>()) an->SetTrigger(STAMP_TRIGGER);
    }
    // The stamp's track in VictoryScene lasts 0.22 seconds, so the sound comes just after it has
    // settled.
    co_await engine::WaitSeconds(0.35f);
    SoundManager::PlaySingle(MusicManager::GetInstance().GetSFXSource(), SoundManager::ID::STAMP, true);
    co_await engine::WaitSeconds(1.5f);
    Show(nextButton.Get());
    animationDone_ = true;
}

std::string VictoryManager::NextScene() {
    // An achievement from this session goes first, if its scene is registered; then the general
    // selection, and the menu as the last resort.
    if (AchievementManager::GetInstance().HasUnlockedAchivementThisSession() &&
        engine::SceneManager::Exists(RunFlow::ACHIEVEMENT_SCENE))
        return RunFlow::ACHIEVEMENT_SCENE;
    if (engine::SceneManager::Exists(RunFlow::GENERAL_SELECTION_SCENE)) return RunFlow::GENERAL_SELECTION_SCENE;
    return MENU_SCENE;
}

void VictoryManager::OnContinue() {
    if (leaving_) return;
    // Set before the scene change, so a second press during the transition does not start another.
    leaving_ = true;
    if (auto* b = nextButtonControl.Get()) b->interactable = false;
    RunFlow::ChangeScene(NextScene());
}
