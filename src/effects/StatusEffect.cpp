#include "effects/StatusEffect.h"

void StatusEffect::Attach(Unit* target) { unit = target; }

void StatusEffect::Dettach() {}

void StatusEffect::Refresh(StatusEffect* /*newcomer*/) {}

void StatusEffect::Tick() {
    if (hasExpiration) --lifetime;
}

bool StatusEffect::IsCompatibleWithUnitPlacement() { return true; }

std::string StatusEffect::GetDescription() { return std::string(); }

void StatusEffect::OnHit() {}

int StatusEffect::GetTurnDamage() const { return 0; }

std::string_view StatusEffect::GetName(effect kind) {
    static constexpr std::string_view names[] = {
        "VOID",      "BURN",  "STUN",   "SOCIAL_BOUNDS", "LONE_WOLF",   "PROTECTED", "GHOST",  "HOTHEAD",
        "LEADERSHIP", "AMBUSH", "BERZERK", "COWARD",      "SNAIL",       "DODGE",     "GRENADE", "FIRE_IMMUNE",
        "LAST_STAND", "REFLECT", "PLIERS", "KNIFE",       "FLASHBANG",   "TOUGH",     "BATTERY", "HOLD"};
    auto v = static_cast<int32_t>(kind);
    if (v < 0 || v >= EFFECT_COUNT) return "UNKNOWN";
    return names[v];
}
