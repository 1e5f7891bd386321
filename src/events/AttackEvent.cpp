/*
 * Carries one ranged attack from its creation to its hit. The constructor books the expected
 * damage on the target and turns the shooter, Start sends off the projectile and the sound, and
 * Update counts time until DamageTarget hands a Hit to Combat. The projectile is for show: the
 * timer decides when damage lands. Source and target may vanish on the way, so both are checked
 * again at each stage.
 */
#include "events/AttackEvent.h"

#include "battle/Combat.h"
#include "battle/Unit.h"
#include "effects/StatusEffect.h"
#include "events/EventUtil.h"
#include "events/ProjectileFlight.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace {
constexpr float FACING_THRESHOLD = 0.1f;

AttackEvent::Launcher& TheLauncher() {
    static AttackEvent::Launcher launcher;
    return launcher;
}

// The plain flight: the shot arrives when the hit lands (the step before the event's last, since the shot
// only starts moving on the step after it was made).
void PlainFlight(engine::GameObject* projectile, AttackEvent& evt) {
    auto* flight = projectile->GetComponent<ProjectileFlight>();
    if (!flight) flight = projectile->AddComponent<ProjectileFlight>();
    flight->hasLobEffect = evt.hasLobEffect;
    flight->schrapnel = evt.schrapnel;
    flight->schrapnelPrefab = evt.schrapnelPrefab;
    flight->Initialize(evt.target.Get(), AttackEvent::EVENT_DURATION - engine::Time::fixedDeltaTime);
}
}  // namespace

// One launcher serves all attack events; setting an empty one brings back PlainFlight.
void AttackEvent::SetLauncher(Launcher launcher) { TheLauncher() = std::move(launcher); }

AttackEvent::AttackEvent(Unit* sourceUnit_, int strength_, engine::Vector3 source_, engine::GameObject* target_,
                         std::string bulletPrefab_)
    : sourceUnit(sourceUnit_), strength(strength_), source(source_), target(target_),
      bulletPrefab(std::move(bulletPrefab_)) {
    // Booked at construction, before Start, so anything reading the damage buffer already counts a
    // shot that is still waiting.
    if (Unit* t = eventutil::UnitOf(target_)) t->AddDamageBuffer(strength);
    if (Unit* s = sourceUnit.Get()) {
        soundId = s->GetAttackSound();
        impactSoundId = s->GetAttackImpactSound();
        if (target_ && s->gameObject()) {
            float dx = target_->transform().position().x - s->transform().position().x;
            // Only a target more than 0.1 to the right gives false: an offset of 0.5 does, while
            // 0.05 or a target straight above gives true.
            eventutil::Face(s->gameObject(), !(dx > FACING_THRESHOLD));
        }
    }
}

AttackEvent::~AttackEvent() = default;

void AttackEvent::SetStatusEffect(std::unique_ptr<StatusEffect> effect) {
    if (effect) statusEffects.push_back(std::move(effect));
}

void AttackEvent::Start() {
    MarkStarted();
    // With no target or no prefab there is no projectile, but the sound still plays and the timer
    // still runs.
    if (eventutil::Exists(target) && !bulletPrefab.empty()) {
        engine::GameObject* shot = engine::Prefabs::Instantiate(bulletPrefab, source);
        projectile = shot;
        if (auto& launch = TheLauncher())
            launch(shot, *this);
        else
            PlainFlight(shot, *this);
        if (eventutil::Exists(sourceUnit)) {
            // Has to come after the launch, since that may be what adds the flight component. A
            // launcher that uses none simply gets no impact sound from here.
            if (auto* flight = shot->GetComponent<ProjectileFlight>()) {
                flight->impactSoundId = impactSoundId;
                flight->impactSoundSource = sourceUnit->GetAudioSource();
            }
        }
    }
    if (eventutil::Exists(sourceUnit)) eventutil::PlayRandomized(sourceUnit->GetAudioSource(), soundId);
}

void AttackEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    // Time adds up over the steps, and nothing lands before the full duration has passed.
    if (!eventutil::Reached(lifeTime, EVENT_DURATION)) return;
    DamageTarget();
    End();
}

void AttackEvent::DamageTarget() {
    Unit* targetUnit = eventutil::UnitOf(target);
    if (!targetUnit) return;  // a ground tile takes nothing; a destroyed target is skipped
    // A shooter that is gone leaves the attacker null, yet the shot still lands with the strength
    // stored at construction.
    Hit hit(Hit::Kind::RANGED, eventutil::Exists(sourceUnit) ? sourceUnit.Get() : nullptr, targetUnit, strength);
    hit.isCounterAttack = isCounterAttack;
    hit.hasPetroleum = hasPetroleum;
    // Ownership of the effects passes to the hit. The clear then leaves this list surely empty, so
    // a later Describe reports no "effect".
    hit.carriedEffects = std::move(statusEffects);
    statusEffects.clear();
    Combat::ResolveHit(hit);
}

// Units and targets that no longer exist are left out, so readers must not count on "source" or
// "target" being there.
void AttackEvent::Describe(nlohmann::json& out) const {
    GameEvent::Describe(out);
    if (eventutil::Exists(sourceUnit)) out["source"] = DescribeUnit(sourceUnit.Get());
    if (eventutil::Exists(target)) out["target"] = DescribeObject(target.Get());
    out["strength"] = strength;
    out["from"] = DescribeCell(source);
    if (!statusEffects.empty()) out["effect"] = eventutil::DescribeEffects(statusEffects);
}
