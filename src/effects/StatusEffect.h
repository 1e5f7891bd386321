#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "battle/GameIds.h"

class Unit;
struct Hit;

// A small object attached to one battle unit that changes its numbers, its abilities or its attacks.
// A unit's statusEffects list owns the effects attached to it and holds at most one of each kind; an effect
// carried by a battle event belongs to that event until it is attached.
class StatusEffect {
public:
    using effect = StatusKind;
    static constexpr int32_t EFFECT_COUNT = 24;  // VOID included

    effect type{};  // VOID
    bool hasExpiration = false;
    int lifetime = 0;
    Unit* unit = nullptr;  // the unit it sits on; not owned

    StatusEffect() = default;
    explicit StatusEffect(effect type_, bool hasExpiration_ = false, int lifetime_ = 0)
        : type(type_), hasExpiration(hasExpiration_), lifetime(lifetime_) {}
    StatusEffect(const StatusEffect&) = delete;
    StatusEffect& operator=(const StatusEffect&) = delete;
    virtual ~StatusEffect() = default;

    // Virtual operations, in slot order.
    virtual void Attach(Unit* target);                 // stores the unit; classes apply their bonus
    virtual void Dettach();                            // classes undo their bonus
    virtual void Refresh(StatusEffect* newcomer);      // another effect of this kind arrived; base ignores it
    virtual void Tick();                               // counts lifetime down while hasExpiration
    virtual bool IsCompatibleWithUnitPlacement();      // formation effects test their pattern
    virtual std::string GetDescription();              // text for the unit panel; base: empty
    virtual void OnHit();                              // after the unit took damage
    // Damage the effect will deal to its unit during the coming turn; the unit's damage buffer starts each
    // turn with it (the burn). Base: 0.
    virtual int GetTurnDamage() const;
    // A hit on the unit, before it lands: change its strength, or cancel it (Hit::Cancel), or spend this
    // effect on it (Hit::Spend). Every effect is asked, in list order, even once the hit is cancelled.
    virtual void ModifyIncomingHit(Hit& hit);
    // The same hit once it landed (or was cancelled) and the carried effects were attached: where an
    // answer to the attacker or a burn-on-hit goes. Base: nothing.
    virtual void AfterHit(const Hit& hit);

    bool HasExpired() const { return hasExpiration && lifetime <= 0; }
    // Counts as expired at once; the unit's next tick removes it.
    void ForceExpire() {
        hasExpiration = true;
        lifetime = 0;
    }

    effect GetType() const { return type; }
    Unit* GetUnit() const { return unit; }

    // "BURN", "STUN", ... ("UNKNOWN" outside the enum).
    static std::string_view GetName(effect kind);
};
