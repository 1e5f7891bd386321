/*
 * Shows the commander's messages one line at a time and tells the waiting event when the box
 * closes. Show queues the lines and calls Next, which starts the first; after that, Update passes
 * on taps and frame time until the queue is empty and Close runs the callback. isOpen covers the
 * whole conversation, while isDisplayingText covers just the typing of the current line and
 * decides what a tap does. Other interface code learns through a HudHooks function whether taps
 * belong to the box.
 */
#include "presentation/dialogue/DialogueManager.h"

#include <utility>

#include "battle/GridManager.h"
#include "events/CallbackEvent.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "presentation/SoundManager.h"
#include "presentation/hud/HudHooks.h"

DialogueManager* DialogueManager::instance = nullptr;

std::vector<std::string> DialogueManager::GetWelcomeText() {
    return {"Welcome to the frontline general!\nI am your commander, follow my\nadvice and everything will be alright.",
            "We will need your help against the REDs.\nFirst, place your troopers on the battlefield.",
            "Then, start the battle when you are ready. Simple isn't it?",
            "To win the battle either defeat\nall enemies or capture the enemy frontline.",
            "Good luck general, you will need it!"};
}

std::vector<std::string> DialogueManager::GetLastDayText() {
    return {"You have reached the enemy stronghold.\n We put our last resources behind this attack!",
            "This is our only chance to defeat them!\nGood luck general, you will need it!"};
}

// Only 0 selects the walking robot; other values give the jumping one.
std::vector<std::string> DialogueManager::GetBossWarning(int boss) {
    return {boss == 0 ? "Our scouts spotted the enemy stronghold!\nA walking robot seems to be guarding it!"
                      : "Our scouts spotted the enemy stronghold!\nA jumping robot seems to be guarding it!",
            "You will reach it in about a week.\nPrepare well general!"};
}

// One draw picks between two wordings; a result other than 1 gives the second.
std::vector<std::string> DialogueManager::GetSquadUpgradeText() {
    if (engine::VisualRandom::Range(0, 2) == 1)
        return {"Congratulations on your recent victories general!",
                "The HQ allows you to use more soldiers on your squad.\nUse them wisely!"};
    return {"The HQ is pleased with your recent successes general!",
            "You can now have more soldiers on your squad.\nGood luck general!"};
}

void DialogueManager::Awake() {
    // The newest manager takes over without a test, so an older one destroyed later must leave
    // instance and the hook alone, as OnDestroy does.
    instance = this;
    if (!gameObject()->GetComponent<engine::AudioSource>()) gameObject()->AddComponent<engine::AudioSource>();
    // The hook reads instance at each call instead of capturing this, so it follows a change of
    // manager and answers false when there is none.
    HudHooks::isDialogueOpen = [] { return instance && instance->TakesTaps(); };
}

void DialogueManager::Start() {
    // Closed when the scene starts, unless something opened it before the first frame.
    if (!isOpen) {
        if (auto* b = box.Get()) b->SetActive(false);
        SetContinueShown(false);
    }
}

void DialogueManager::OnDestroy() {
    // The waiting event goes with the scene's queue; it must not be called after either is gone.
    callbackEvent = nullptr;
    if (instance != this) return;
    instance = nullptr;
    HudHooks::isDialogueOpen = {};
}

// The frame in which the box closed still counts, so the tap that closed it is not also taken by
// something underneath.
bool DialogueManager::TakesTaps() const { return isOpen || closedOnFrame_ == engine::Time::frameCount; }

void DialogueManager::Update() {
    if (!isOpen) return;
    // The planning phase clears the board's overlay when its selection changes; the box keeps it dark.
    DarkenBoard();
    // The tap is handled before time advances, so a line started by it already uses up this
    // frame's time from its initial delay.
    if (engine::Input::GetMouseButtonDown(0)) Next();
    Advance(engine::Time::deltaTime);
}

void DialogueManager::DarkenBoard() {
    GridManager* grid = GridManager::instance;
    // An overlay that is already up is left as it is, which makes this cheap to call in each
    // frame.
    if (!grid || grid->HasTileDarkOverlay()) return;
    grid->ShowTileDarkOverlay(-OVERLAY_MARGIN, -OVERLAY_MARGIN, GridManager::GRID_WIDTH + OVERLAY_MARGIN,
                              GridManager::GRID_HEIGHT + OVERLAY_MARGIN);
}

void DialogueManager::Show(std::vector<std::string> lines, CallbackEvent* callback) {
    // The event waiting on the box being replaced would otherwise wait forever.
    if (isOpen && callbackEvent && callbackEvent != callback) {
        // Cleared before the call, so a callback that itself reaches Show or Close cannot set off
        // the same event twice. Passing the event that is already waiting does not fire it here;
        // it simply goes on waiting.
        CallbackEvent* pending = std::exchange(callbackEvent, nullptr);
        pending->Callback();
    }
    // Replaces the queue, so unread lines of an earlier message are dropped.
    textToDisplay.assign(std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    callbackEvent = callback;
    isOpen = true;
    // Must be false before Next runs below, or Next would finish the replaced message's line
    // instead of starting the first new one. With no lines given, Next closes the box at once and
    // the callback runs.
    isDisplayingText = false;
    if (auto* b = box.Get()) {
        b->SetActive(true);
        auto* animator = b->GetComponent<engine::Animator>();
        if (!animator) animator = b->AddComponent<engine::Animator>();
        animator->SetTrigger("FadeIn");
    }
    if (auto* p = portrait.Get()) p->material = engine::Material::FromPath(PORTRAIT_MATERIAL);
    DarkenBoard();
    SoundManager::PlaySingle(gameObject()->GetComponent<engine::AudioSource>(), SoundManager::ID::BOOP_UP, false);
    Next();
}

// A tap during typing completes the line, a tap after it starts the next, and a tap with none left
// closes the box. Two lines thus take four taps when each is cut short, or two when both type out
// by themselves.
void DialogueManager::Next() {
    if (isDisplayingText) {
        skipText = true;
        typewriter_.Finish();
        ShowTyped();
        return;
    }
    skipText = false;
    auto* source = gameObject()->GetComponent<engine::AudioSource>();
    if (textToDisplay.empty()) {
        Close();
        SoundManager::PlaySingle(source, SoundManager::ID::BOOP_DOWN, false);
        return;
    }
    typewriter_.Start(std::move(textToDisplay.front()), Typewriter::INITIAL_DELAY);
    textToDisplay.pop_front();
    isDisplayingText = true;
    ShowTyped();
    SoundManager::PlaySingle(source, SoundManager::ID::BIP, false);
}

void DialogueManager::Advance(float seconds) {
    if (!isDisplayingText) return;
    if (typewriter_.Advance(seconds) || !typewriter_.IsTyping()) ShowTyped();
}

// Takes the typing state from the typewriter after each change, so the continue marker is visible
// exactly when the line is complete.
void DialogueManager::ShowTyped() {
    if (auto* t = textbox.Get()) t->text = typewriter_.Shown();
    isDisplayingText = typewriter_.IsTyping();
    if (!isDisplayingText) skipText = false;
    SetContinueShown(!isDisplayingText);
}

void DialogueManager::SetContinueShown(bool shown) {
    if (auto* c = continueText.Get()) c->SetActive(shown);
}

void DialogueManager::Close() {
    textToDisplay.clear();
    const bool wasOpen = isOpen;
    isOpen = false;
    isDisplayingText = false;
    // Closing a box that was not open leaves the frame mark alone, so it does not hold back taps.
    if (wasOpen) closedOnFrame_ = engine::Time::frameCount;
    if (auto* b = box.Get()) {
        if (auto* animator = b->GetComponent<engine::Animator>()) animator->SetTrigger("FadeOut");
        b->SetActive(false);
    }
    // Comes after isOpen is cleared, so Update does not darken the board again.
    if (GridManager* grid = GridManager::instance) grid->HideTileDarkOverlay();
    // The callback may open the box again; it must find it closed and without a callback.
    if (CallbackEvent* cb = std::exchange(callbackEvent, nullptr)) cb->Callback();
}
