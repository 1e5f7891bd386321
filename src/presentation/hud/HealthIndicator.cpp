/*
 * Polls the run's health and maximum and rewrites a number only when it differs from the last one
 * seen. Each change also fires the beat trigger.
 */
#include "presentation/hud/HealthIndicator.h"

#include "campaign/PlayerRunData.h"
#include "platform/Animator.h"
#include "platform/UI.h"
#include "presentation/hud/Indicators.h"
#include "presentation/hud/NumberFormat.h"

void HealthIndicator::Start() {
    if (!animator) animator = AnimatorOf(gameObject());
    // Zeros make the first FixedUpdate see nonzero values as changes and write them. A health of 0
    // would match, so Start sets the colour itself.
    currentHealth = 0;
    currentMaxHealth = 0;
    Colour(PlayerRunData::GetHealth());
}

void HealthIndicator::Colour(int health) {
    if (auto* t = healthText.Get()) t->color = health <= 0 ? disabled : active;
}

void HealthIndicator::FixedUpdate() {
    const int health = PlayerRunData::GetHealth();
    if (health != currentHealth) {
        currentHealth = health;
        if (auto* t = healthText.Get()) t->text = FormatWholeNumber(health);
        Colour(health);
        if (animator) animator->SetTrigger(BEAT_TRIGGER);
    }
    const int maxHealth = PlayerRunData::GetMaxHealth();
    if (maxHealth != currentMaxHealth) {
        currentMaxHealth = maxHealth;
        if (auto* t = maxHealthText.Get()) t->text = FormatWholeNumber(maxHealth);
        if (animator) animator->SetTrigger(BEAT_TRIGGER);
    }
}
