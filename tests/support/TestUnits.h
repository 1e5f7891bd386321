#pragma once
#include <string>
#include <vector>

#include "battle/Combat.h"
#include "battle/Unit.h"
#include "effects/StatusEffect.h"
#include "effects/StatusKind.h"

// Behaviours with just enough logic to drive battles in tests. They live here only: the game's own
// behaviour classes come with the unit types.
namespace battletest {

// What the test units did, in order ("pre:3", "turn:3", "post:3", "tick:3" with the unit's `tag`).
struct Journal {
    static inline std::vector<std::string> entries;
    static void Clear() { entries.clear(); }
};

// Stands still and never attacks; `willMove` is what it answers to the unit behind it.
class TestIdleUnit : public Unit {
public:
    bool willMove = false;
    int tag = 0;
    int preTurns = 0, turns = 0, postTurns = 0;
    bool WillMove() override { return willMove; }
    void ProcessPreTurn() override {
        ++preTurns;
        Journal::entries.push_back("pre:" + std::to_string(tag));
    }
    void ProcessTurn() override {
        Unit::ProcessTurn();
        ++turns;
        Journal::entries.push_back("turn:" + std::to_string(tag));
    }
    void ProcessPostTurn() override {
        ++postTurns;
        Journal::entries.push_back("post:" + std::to_string(tag));
    }
};

// Moves forward whenever it may.
class TestWalkerUnit : public Unit {
public:
    int moves = 0;
    void ProcessTurn() override;
    bool WillMove() override { return CanMove(); }
};

// A line shooter: fires at the first target of its lined-up gathering (sorted by the target priority),
// otherwise advances when it may.
class TestShooterAI : public Unit {
public:
    static constexpr const char* BULLET_PREFAB = "Prefabs/Entities/Bullet";

    engine::Ref<Unit> lastTarget;
    UnitList availableTargets;
    int shots = 0;
    std::vector<engine::Ref<Unit>> shotTargets;  // every target, in the order shot

    void ProcessTurn() override;
    bool WillMove() override { return availableTargets.empty() && CanMove(); }
    void Attack();
};

// Effects for the framework's tests.
class TestTimedEffect : public StatusEffect {
public:
    // A timed effect of any kind; counts its hooks.
    TestTimedEffect(effect kind, int duration) : StatusEffect(kind, true, duration) {}
    int attached = 0, detached = 0, refreshed = 0, hits = 0, ticks = 0;
    int tag = 0;  // journals "tick:<tag>" when set
    void Tick() override {
        StatusEffect::Tick();
        ++ticks;
        if (tag) Journal::entries.push_back("tick:" + std::to_string(tag));
    }
    void Attach(Unit* target) override {
        StatusEffect::Attach(target);
        ++attached;
    }
    int* detachCount = nullptr;  // survives the effect
    void Dettach() override {
        ++detached;
        if (detachCount) ++*detachCount;
    }
    void Refresh(StatusEffect*) override { ++refreshed; }
    void OnHit() override { ++hits; }
};

// A permanent effect with a bonus, undone when it leaves.
class TestBonusEffect : public StatusEffect {
public:
    TestBonusEffect(effect kind, int healthBonus, std::string text = {})
        : StatusEffect(kind), bonus(healthBonus), description(std::move(text)) {}
    int bonus;
    std::string description;
    bool compatible = true;
    int detached = 0;
    int* detachCount = nullptr;  // survives the effect, for effects that are freed when they leave
    void Attach(Unit* target) override;
    void Dettach() override;
    bool IsCompatibleWithUnitPlacement() override { return compatible; }
    std::string GetDescription() override { return description; }
};

// A burn: damage every turn; merging keeps the larger damage and the larger lifetime.
class TestBurnEffect : public StatusEffect {
public:
    TestBurnEffect(int damage_, int duration) : StatusEffect(effect::BURN, true, duration), damage(damage_) {}
    int damage;
    void Refresh(StatusEffect* newcomer) override;
    int GetTurnDamage() const override { return damage; }
};

// Answers every hit that may be answered, as a reflecting shield would: records the attacker's object.
class TestAnsweringEffect : public StatusEffect {
public:
    TestAnsweringEffect(effect kind, std::vector<engine::GameObject*>* answered_) : StatusEffect(kind), answered(answered_) {}
    std::vector<engine::GameObject*>* answered;
    void AfterHit(const Hit& hit) override {
        if (hit.CanBeAnswered()) answered->push_back(hit.source->gameObject());
    }
};

}  // namespace battletest
