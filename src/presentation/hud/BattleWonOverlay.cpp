/*
 * Runs the reward choice after a won battle, from drawing the cards to handing one over.
 * BeginRewards draws a fresh set and records it in RewardStep, while ResumeRewards takes a
 * recorded set; both end in ShowCards, which fills the buttons from generatedRewards. Show comes
 * after either of them, because its fade skips cards that ShowCards has not switched on. From then
 * on selectedIndex links PickReward to ConfirmReward, and continued_ closes the screen to further
 * input once the reward has gone out through onTakeReward.
 */
#include "presentation/hud/BattleWonOverlay.h"

#include <algorithm>

#include "campaign/PlayerRunData.h"
#include "campaign/rewards/RewardPool.h"
#include "effects/RelicId.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "presentation/SoundManager.h"
#include "presentation/hud/HudTexts.h"
#include "presentation/hud/RewardCard.h"

namespace {
constexpr float CARD_FADE_STEP = 0.2f;
constexpr float CARD_FADE_TIME = 0.25f;
constexpr float FADE_OUT_TIME = 0.5f;

// Replaces the first occurrence only, and returns the text unchanged when the placeholder is
// absent.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    if (auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}
}  // namespace

// The sound calls below fetch the AudioSource from this object each time, so one is added if the
// object came without it.
void BattleWonOverlay::Awake() {
    if (!gameObject()->GetComponent<engine::AudioSource>()) gameObject()->AddComponent<engine::AudioSource>();
}

void BattleWonOverlay::FixedUpdate() {
    // The backdrop darkens up to its limit while the screen is up.
    auto* image = backdrop.Get();
    // At 0.5 per second the backdrop goes from clear to 0.65 in about 1.3 seconds; the min keeps
    // the last step from overshooting.
    if (image && image->color.a < MAX_FADE_IN)
        image->color.a = std::min(MAX_FADE_IN, image->color.a + engine::Time::fixedDeltaTime * FADE_IN_RATE);
}

// Three cases: the squad held, the squad fell at no cost to the general, or it fell and the
// general paid. With generalPaid at 3, "{N}" in the third text becomes "3".
std::string BattleWonOverlay::Heading(const RewardStep::Pending& outcome) {
    if (!outcome.squadFell) return HudTexts::Get("rewardHeldTitle");
    if (outcome.generalPaid <= 0) return HudTexts::Get("rewardFellUnhurtTitle");
    return Replace(HudTexts::Get("rewardFellTitle"), "{N}", std::to_string(outcome.generalPaid));
}

void BattleWonOverlay::SetHeading(const RewardStep::Pending& outcome) {
    if (auto* h = heading.Get()) h->text = Heading(outcome);
}

void BattleWonOverlay::GenerateRewards(const RewardDraw::Army& army, int promotion) {
    generatedRewards.clear();
    // The pool is built only while it is empty, so the GUERILLA relic is looked up at that point
    // and not on later draws. A failed build is logged and leaves the pool empty, and the next
    // call tries again.
    if (rewards.empty()) {
        try {
            const bool guerilla = std::find(army.relics.begin(), army.relics.end(), RelicId::GUERILLA) != army.relics.end();
            rewards = RewardPool::BuildBattlePool(guerilla);
        } catch (const std::runtime_error& e) {
            engine::Log::Error(std::string("Reward pool unavailable: ") + e.what());
        }
    }
    const std::string promised = RewardDraw::PromisedKind(PlayerRunData::GetNextReward());
    generatedRewards = RewardDraw::Draw(rewards, promised, army, GetRewardCount(promotion));
}

// The cards must be drawn before the step is recorded, since the copy of the outcome carries them
// into RewardStep; otherwise ResumeRewards would have no cards to bring back.
void BattleWonOverlay::BeginRewards(const RewardStep::Pending& outcome, const RewardDraw::Army& army, int promotion) {
    GenerateRewards(army, promotion);
    RewardStep::Pending step = outcome;
    step.cards = generatedRewards;
    RewardStep::Begin(step);
    SetHeading(step);
    ShowCards();
}

void BattleWonOverlay::ResumeRewards(const RewardStep::Pending& stored) {
    generatedRewards = stored.cards;
    SetHeading(stored);
    ShowCards();
}

// Button i shows reward i, and buttons beyond the number of rewards are switched off. Opacity and
// interactable are reset too, because an earlier PickReward may have dimmed or disabled a card.
void BattleWonOverlay::ShowCards() {
    selectedIndex = -1;
    for (size_t i = 0; i < rewardButtons.size(); ++i) {
        RewardCard* card = rewardButtons[i].Get();
        if (!card) continue;
        const bool shown = i < generatedRewards.size();
        card->gameObject()->SetActive(shown);
        if (!shown) continue;
        card->SetReward(generatedRewards[i]);
        card->SetImageAlpha(1.0f);
        if (auto* b = card->button.Get()) b->interactable = true;
    }
    if (generatedRewards.size() < rewardButtons.size())
        engine::Log::Info("Reward cards shown: " + std::to_string(generatedRewards.size()) + " of " +
                          std::to_string(rewardButtons.size()));
    // With no card at all the player can still move on.
    if (auto* b = confirmButton.Get()) b->interactable = generatedRewards.empty();
    if (auto* line = rewardDescriptionText.Get())
        line->text = HudTexts::Get(generatedRewards.empty() ? "rewardNoneLeft" : "rewardPrompt");
}

void BattleWonOverlay::Show() {
    gameObject()->SetActive(true);
    // Starting from clear lets FixedUpdate darken the backdrop again on each showing.
    if (auto* image = backdrop.Get()) image->color.a = 0.0f;
    engine::Routines::Start(this, FadeCardsIn());
}

engine::Routine BattleWonOverlay::FadeCardsIn() {
    // All visible cards are made transparent first; otherwise the later ones would stand at full
    // opacity while the first fades in.
    for (auto& ref : rewardButtons) {
        RewardCard* card = ref.Get();
        if (!card || !card->gameObject()->activeSelf()) continue;
        card->SetFade(0.0f);
    }
    for (auto& ref : rewardButtons) {
        RewardCard* card = ref.Get();
        if (!card || !card->gameObject()->activeSelf()) continue;
        SoundManager::PlaySingle(gameObject()->GetComponent<engine::AudioSource>(), SoundManager::ID::BOOP_UP, true);
        // The routine spans many frames and the card may be destroyed between them, so the
        // reference is tested again after each wait before the card is touched.
        engine::Ref<RewardCard> keep(card);
        for (float t = 0; t < CARD_FADE_TIME && keep; t += engine::Time::deltaTime) {
            keep->SetFade(t / CARD_FADE_TIME);
            co_await engine::NextFrame();
        }
        if (keep) keep->SetFade(1.0f);
        // With the present constants 0.2 - 0.25 is negative and is clamped to 0, so each card
        // starts once the one before has finished its 0.25 second fade.
        co_await engine::WaitSeconds(std::max(0.0f, CARD_FADE_STEP - CARD_FADE_TIME));
    }
}

void BattleWonOverlay::PickReward(int index) {
    // The sign is checked before the cast, as a negative index would turn into a huge size_t. An
    // index without a reward is ignored, for example 2 when only two cards were drawn.
    if (continued_ || index < 0 || static_cast<size_t>(index) >= generatedRewards.size()) return;
    selectedIndex = index;
    if (auto* b = confirmButton.Get()) b->interactable = true;
    if (auto* line = rewardDescriptionText.Get()) line->text = RewardCard::Explain(generatedRewards[static_cast<size_t>(index)]);
    SoundManager::PlaySingle(gameObject()->GetComponent<engine::AudioSource>(), SoundManager::ID::BIP, false);
    for (size_t i = 0; i < rewardButtons.size(); ++i) {
        RewardCard* card = rewardButtons[i].Get();
        if (!card) continue;
        const bool chosen = static_cast<int>(i) == index;
        // Only the chosen card's button is disabled; the others stay active at 0.85 opacity, so
        // the player can still change the choice until confirming.
        if (auto* b = card->button.Get()) b->interactable = !chosen;
        card->SetImageAlpha(chosen ? 1.0f : CARD_ALPHA_OTHER);
    }
}

// The pointer refers into generatedRewards, so it holds only until that vector is next refilled.
// Null means no card is chosen.
const Reward* BattleWonOverlay::SelectedReward() const {
    if (selectedIndex < 0 || static_cast<size_t>(selectedIndex) >= generatedRewards.size()) return nullptr;
    return &generatedRewards[static_cast<size_t>(selectedIndex)];
}

void BattleWonOverlay::ConfirmReward() {
    if (continued_) return;
    const Reward* chosen = SelectedReward();
    if (!chosen && !generatedRewards.empty()) return;  // a card must be chosen first
    // This check comes before continued_ is set, so a missing callback leaves the screen usable.
    if (!onTakeReward) {
        engine::Log::Error("Battle won overlay: nothing to continue to (no reward callback)");
        return;
    }
    // Set before the callback runs, so a second confirm, even one made from inside it, returns at
    // the top and the reward is handed over once.
    continued_ = true;
    if (auto* b = confirmButton.Get()) b->interactable = false;
    for (auto& ref : rewardButtons)
        if (RewardCard* card = ref.Get(); card && card->button) card->button->interactable = false;
    SoundManager::PlaySingle(gameObject()->GetComponent<engine::AudioSource>(), SoundManager::ID::BOOP_DOWN, true);
    // The fade runs on over the next frames while the callback is called straight away. With no
    // card chosen, kept is -1, which matches no button.
    engine::Routines::Start(this, FadeOthersOut(selectedIndex));
    onTakeReward(chosen);
}

engine::Routine BattleWonOverlay::FadeOthersOut(int kept) {
    for (float t = 0; t < FADE_OUT_TIME; t += engine::Time::deltaTime) {
        for (size_t i = 0; i < rewardButtons.size(); ++i)
            if (RewardCard* card = rewardButtons[i].Get(); card && static_cast<int>(i) != kept)
                card->SetFade(1.0f - t / FADE_OUT_TIME);
        co_await engine::NextFrame();
    }
}
