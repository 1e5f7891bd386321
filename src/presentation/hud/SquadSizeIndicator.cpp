/*
 * Polls the run data for squad size and capacity and updates the two texts only when a number
 * differs from the last one seen. A changed number also fires the beat trigger on this object's
 * animator, and a changed size picks the colour again from CanStartBattle. The remembered values
 * in currentSquadSize and currentMaxSquadSize are what make a change detectable.
 */
#include "presentation/hud/SquadSizeIndicator.h"

#include "battle/BattleContext.h"
#include "campaign/PlayerRunData.h"
#include "events/EventQueueManager.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/UI.h"
#include "presentation/hud/NumberFormat.h"

bool SquadSizeIndicator::CanStartBattle() {
    // Outside a battle nothing holds the squad back.
    BattleContext* battle = EventQueueManager::GetInstance()->GetContext();
    return !battle || battle->CanStartBattle();
}

std::string SquadSizeIndicator::FormatNumber(int32_t value) { return FormatWholeNumber(value); }

void SquadSizeIndicator::Start() {
    // Starting from 0 makes the first nonzero value read count as a change, so it is written and
    // beats.
    currentSquadSize = 0;
    currentMaxSquadSize = 0;
    Colour();
}

void SquadSizeIndicator::FixedUpdate() {
    const int size = PlayerRunData::GetSquadSize();
    if (size != currentSquadSize) {
        currentSquadSize = size;
        if (auto* text = squadSizeText.Get()) text->text = FormatNumber(size);
        Colour();
        Beat();
    }
    const int maxSize = PlayerRunData::GetMaxSquadSize();
    if (maxSize != currentMaxSquadSize) {
        currentMaxSquadSize = maxSize;
        if (auto* text = maxSquadSizeText.Get()) text->text = FormatNumber(maxSize);
        Beat();
    }
}

// The colour comes from the battle's own start rule, not from comparing the two numbers shown
// here.
void SquadSizeIndicator::Colour() {
    if (auto* text = squadSizeText.Get()) text->color = CanStartBattle() ? active : disabled;
}

void SquadSizeIndicator::Beat() {
    auto* animator = gameObject()->GetComponent<engine::Animator>();
    // The animator is added on first need, so the trigger is counted even on an object that came
    // without one.
    if (!animator) animator = gameObject()->AddComponent<engine::Animator>();
    animator->SetTrigger(BEAT_TRIGGER);
}

int SquadSizeIndicator::GetBeatCount() const {
    auto* animator = gameObject()->GetComponent<engine::Animator>();
    // Unlike Beat, this adds nothing: an object without an animator has had no beats.
    return animator ? animator->TriggerCount(BEAT_TRIGGER) : 0;
}
