/*
 * Copies the day in Awake, then in Start finds an animator if none was assigned, triggers the beat
 * and writes the number.
 */
#include "presentation/hud/DayIndicator.h"

#include "campaign/PlayerRunData.h"
#include "platform/Animator.h"
#include "platform/UI.h"
#include "presentation/hud/Indicators.h"
#include "presentation/hud/NumberFormat.h"

void DayIndicator::Awake() { currentDay = PlayerRunData::GetDay(); }

void DayIndicator::Start() {
    if (!animator) animator = AnimatorOf(gameObject());
    animator->SetTrigger(BEAT_TRIGGER);
    if (auto* t = text.Get()) t->text = FormatWholeNumber(currentDay);
}
