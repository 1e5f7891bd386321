/*
 * Polls the run's money and, when it differs from the last value seen, rewrites the counter and
 * fires the beat trigger.
 */
#include "presentation/hud/MoneyIndicator.h"

#include "campaign/PlayerRunData.h"
#include "platform/Animator.h"
#include "platform/UI.h"
#include "presentation/hud/Indicators.h"
#include "presentation/hud/NumberFormat.h"

void MoneyIndicator::Start() {
    if (!animator) animator = AnimatorOf(gameObject());
    // The first poll therefore writes any amount other than 0.
    currentMoney = 0;
}

void MoneyIndicator::FixedUpdate() {
    const int money = PlayerRunData::GetMoney();
    if (money == currentMoney) return;
    currentMoney = money;
    if (auto* t = moneyText.Get()) t->text = FormatWholeNumber(money);
    if (animator) animator->SetTrigger(BEAT_TRIGGER);
}
