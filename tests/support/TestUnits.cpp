/*
 * Supplies the turn logic of simple units and effects for battle tests. Units run the base turn
 * first, then act if they may; the shooter queues its attack as an event for later playing, while
 * its counters change at once.
 */
#include "support/TestUnits.h"

#include <algorithm>
#include <memory>

#include "battle/GridManager.h"
#include "events/AttackEvent.h"
#include "events/EventQueueManager.h"
#include "events/MultiEvent.h"
#include "platform/GameObject.h"

namespace battletest {

void TestWalkerUnit::ProcessTurn() {
    Unit::ProcessTurn();
    if (CanAct() && CanMove()) {
        Move();
        ++moves;
    }
}

void TestShooterAI::ProcessTurn() {
    Unit::ProcessTurn();
    if (!CanAct()) return;
    // WillMove() reads this list too; a turn that returned above leaves the earlier one in place.
    availableTargets = grid->GetLinedUpUnitsInRange(this, static_cast<float>(GetRange()), false);
    if (!availableTargets.empty())
        Attack();
    else if (CanMove())
        Move();
}

void TestShooterAI::Attack() {
    OnAttack();
    SortTargetPriority(availableTargets, lastTarget);
    engine::Ref<Unit> target = availableTargets.front();
    lastTarget = target;
    engine::Vector3 from = transform().position();
    // The shot starts 0.2 towards the team's side: up for team 1, down for team -1.
    from.y += 0.2f * static_cast<float>(team);
    from.z = 0.0f;
    std::vector<std::unique_ptr<GameEvent>> volley;
    volley.push_back(std::make_unique<AttackEvent>(this, GetStrength(), from, target->gameObject(), BULLET_PREFAB));
    EventQueueManager::GetInstance()->QueueEvent(std::make_unique<MultiEvent>(std::move(volley)));
    ++shots;
    shotTargets.push_back(target);
}

void TestBonusEffect::Attach(Unit* target) {
    StatusEffect::Attach(target);
    target->AddHealthModifier(bonus);
}

void TestBonusEffect::Dettach() {
    ++detached;
    if (detachCount) ++*detachCount;
    if (unit) unit->AddHealthModifier(-bonus);
}

// A burn of 2 for 5 turns meeting one of 3 for 2 becomes 3 for 5.
void TestBurnEffect::Refresh(StatusEffect* newcomer) {
    if (auto* other = dynamic_cast<TestBurnEffect*>(newcomer)) {
        damage = std::max(damage, other->damage);
        lifetime = std::max(lifetime, other->lifetime);
    }
}

}  // namespace battletest
