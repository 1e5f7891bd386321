/*
 * Moves the attacker through a charge and a recovery and deals the damage at the end of the
 * recovery, not at the moment of contact. Start fixes the duration and the starting point, Update
 * works out each position from them and lifeTime, and hasImpacted switches from the first phase to
 * the second. Status effects wait in the event until DamageTarget moves them into the hit.
 */
#include "events/MeleeAttackEvent.h"

#include <algorithm>

#include "battle/Combat.h"
#include "battle/Unit.h"
#include "effects/StatusEffect.h"
#include "effects/StatusKind.h"
#include "events/AnimationVFXFactory.h"
#include "events/EventUtil.h"
#include "platform/GameObject.h"

namespace {
constexpr float FACING_THRESHOLD = 0.01f;
constexpr float TRAIL_LINGER = 0.5f;

engine::Vector3 Flat(engine::Vector3 p, float z) { return {p.x, p.y, z}; }
}  // namespace

MeleeAttackEvent::MeleeAttackEvent(Unit* sourceUnit_, int strength_, engine::GameObject* target_)
    : sourceUnit(sourceUnit_), strength(strength_), target(target_) {
    if (Unit* t = eventutil::UnitOf(target_)) t->AddDamageBuffer(strength);
    if (Unit* s = sourceUnit.Get()) soundId = s->GetAttackSound();
}

MeleeAttackEvent::~MeleeAttackEvent() = default;

void MeleeAttackEvent::SetStatusEffect(std::unique_ptr<StatusEffect> effect) {
    if (effect) statusEffects.push_back(std::move(effect));
}

float MeleeAttackEvent::ComputeDuration(float distance, float speed) {
    // Guards the division; a speed of zero or less counts as the slowest charge. At speed 10 a
    // distance of 4 gives 0.4 s, a distance of 2 gives 0.2 and is raised to 0.35, and a distance
    // of 8 gives 0.8 and is cut to 0.5.
    if (speed <= 0.0f) return MAX_DURATION;
    return std::clamp(distance / speed, MIN_DURATION, MAX_DURATION);
}

float MeleeAttackEvent::Duration() const {
    // After the start the stored value answers, since the distance shrinks as the attacker closes
    // in.
    if (started) return eventDuration;
    if (!eventutil::Exists(sourceUnit) || !eventutil::Exists(target)) return MIN_DURATION;
    float d = (target->transform().position().xy() - sourceUnit->transform().position().xy()).Length();
    return ComputeDuration(d, projectileSpeed);
}

void MeleeAttackEvent::Start() {
    // Has to come before MarkStarted: once started is set, Duration returns the stored
    // eventDuration instead of measuring the distance.
    eventDuration = Duration();
    MarkStarted();
    if (!eventutil::Exists(sourceUnit)) return;
    engine::GameObject* src = sourceUnit->gameObject();
    sourceInitialPosition = src->transform().position();
    impactPosition = sourceInitialPosition;
    trail = eventutil::AttachTrail(src, TRAIL_PREFAB);
    if (eventutil::Exists(target)) {
        float dx = target->transform().position().x - sourceInitialPosition.x;
        // A target within 0.01 sideways, such as one straight above, is treated like one on the
        // left.
        eventutil::Face(src, !(dx > FACING_THRESHOLD));
    }
}

void MeleeAttackEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    const float t = lifeTime;
    // A duration of 0.4 s splits into 0.3 s of charge and 0.1 s of recovery.
    const float chargeTime = CHARGE_SHARE * eventDuration;
    const float recoverTime = eventDuration - chargeTime;

    if (eventutil::Exists(sourceUnit)) {
        engine::Transform& st = sourceUnit->transform();
        const float z = st.position().z;
        if (!hasImpacted) {
            // The goal is read anew at each step, so the charge follows a moving target. With the
            // target gone it falls back to impactPosition, which before contact is still the
            // starting point; the distance is then 0 and the recovery phase begins with the next
            // step.
            engine::Vector3 goal = eventutil::Exists(target) ? target->transform().position() : impactPosition;
            float f = std::min(1.0f, t / chargeTime);
            engine::Vector3 pos = sourceInitialPosition + (goal - sourceInitialPosition) * f;
            st.SetPosition(Flat(pos, z));
            // Contact counts from 0.35 units away, so it can come before the charge time is up. At
            // f = 1 the position is the goal itself, so it comes by then at the latest.
            if ((goal.xy() - pos.xy()).Length() < IMPACT_DISTANCE) {
                hasImpacted = true;
                impactPosition = Flat(pos, z);
                eventutil::PlayRandomized(sourceUnit->GetAudioSource(), soundId);
                if (impactAnimation > 0 && eventutil::Exists(target))
                    AnimationVFXFactory::GetInstance().Create(impactAnimation, target->transform().position());
                if (!disableTrailOnRecover) eventutil::StopTrail(trail);
            }
        } else {
            engine::Vector3 home = eventutil::CellToWorld(sourceUnit->GetTurnEndGridPos());
            // Recovery is timed from the end of the charge, not from contact, so after an early
            // contact the attacker waits at impactPosition. With a duration of 0.4 and t at 0.35,
            // f is 0.05 / 0.1 = 0.5.
            float f = std::clamp(std::max(0.0f, t - chargeTime) / recoverTime, 0.0f, 1.0f);
            st.SetPosition(Flat(impactPosition + (home - impactPosition) * f, z));
        }
    }

    if (!eventutil::Reached(t, eventDuration)) return;
    DamageTarget();
    // Puts both units exactly on their turn-end cells, whatever fraction the last step reached,
    // and keeps their depth. Existence is tested again here, after the hit has been resolved.
    if (eventutil::Exists(sourceUnit)) {
        engine::Transform& st = sourceUnit->transform();
        st.SetPosition(Flat(eventutil::CellToWorld(sourceUnit->GetTurnEndGridPos()), st.position().z));
    }
    if (Unit* tu = eventutil::UnitOf(target)) {
        engine::Transform& tt = tu->transform();
        tt.SetPosition(Flat(eventutil::CellToWorld(tu->GetTurnEndGridPos()), tt.position().z));
    }
    eventutil::DestroyTrail(trail, TRAIL_LINGER);
    End();
}

void MeleeAttackEvent::DamageTarget() {
    Unit* targetUnit = eventutil::UnitOf(target);
    if (!targetUnit) return;
    // A strike is never a counter: a target that answers always answers it.
    Hit hit(Hit::Kind::MELEE, eventutil::Exists(sourceUnit) ? sourceUnit.Get() : nullptr, targetUnit, strength);
    // The hit takes ownership of the effects. The clear leaves the moved-from vector surely empty,
    // so a later Describe lists no effect.
    hit.carriedEffects = std::move(statusEffects);
    statusEffects.clear();
    Combat::ResolveHit(hit);
}

void MeleeAttackEvent::Describe(nlohmann::json& out) const {
    GameEvent::Describe(out);
    if (eventutil::Exists(sourceUnit)) out["source"] = DescribeUnit(sourceUnit.Get());
    if (eventutil::Exists(target)) out["target"] = DescribeObject(target.Get());
    out["strength"] = strength;
    if (impactAnimation > 0) out["animation"] = impactAnimation;
    if (!statusEffects.empty()) out["effect"] = eventutil::DescribeEffects(statusEffects);
}
