#pragma once
#include <memory>
#include <utility>
#include <vector>

class StatusEffect;
class Unit;

// One hit on a unit on its way through Combat::ResolveHit: who strikes, how hard, how it arrives and what it
// carries. The target's effects may change it or cancel it before it lands, and look at it afterwards.
struct Hit {
    // How the hit arrives. Ranged and melee hits have an attacker who is credited with the kill and whom
    // the target may answer; direct damage (splash, hazards, burns) has neither.
    enum class Kind { RANGED, MELEE, DIRECT };

    Kind kind = Kind::DIRECT;
    Unit* source = nullptr;  // the attacker, or null when there is none or it is gone
    Unit* target = nullptr;
    int strength = 0;        // before armour; effects may change it
    bool isCounterAttack = false;
    bool hasPetroleum = false;  // doubles on a burning target, after the effects had their say
    bool cancelled = false;     // no damage at all; carried effects are still attached
    std::vector<std::unique_ptr<StatusEffect>> carriedEffects;  // attached to the target after the damage

    Hit(Kind kind, Unit* source, Unit* target, int strength);
    Hit(Hit&&) noexcept;
    Hit& operator=(Hit&&) noexcept;
    ~Hit();

    // Only attackers are credited with kills.
    bool ReportsKill() const { return kind != Kind::DIRECT && source; }
    // Whether the target may strike back: an attacker is needed, and a counter is never answered.
    bool CanBeAnswered() const { return kind != Kind::DIRECT && source && !isCounterAttack; }

    void Cancel() { cancelled = true; }
    // Takes the effect off the target (and detaches it) once every effect has seen the hit: a dodge
    // spends itself this way.
    void Spend(StatusEffect* effect) { spentEffects.push_back(effect); }
    // The effects spent so far, handed over once.
    std::vector<StatusEffect*> TakeSpentEffects() { return std::exchange(spentEffects, {}); }

private:
    std::vector<StatusEffect*> spentEffects;
};

// The one way a hit lands on a unit, whatever carried it (a shot, a strike, direct damage).
class Combat {
public:
    // In order: each of the target's effects may modify or cancel the hit (ModifyIncomingHit, list order);
    // spent effects leave; petroleum doubles on a burning target; the damage lands (armour, at least 1,
    // OnHit, the lethal hit reported to the controller); the attacker's OnKill when this hit killed; the
    // carried effects are attached; each effect of the target sees the hit (AfterHit, list order).
    static void ResolveHit(Hit& hit);

private:
    static void TakeOutSpentEffects(Hit& hit);
    static void ApplyDamage(Unit& target, int damage);
};
