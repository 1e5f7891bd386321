/*
 * Carries a board unit through a battle: its stats, status effects, movement, speech and the
 * ranking of its targets. Maximum health, range and strength are worked out at each reading from
 * the catalogue entry and relic bonuses, with stored modifiers for health and strength. Movement
 * is queued as an event while its rule effects happen at once, so turnEndPosition can be ahead of
 * the object's own position. Direct damage goes through Combat, and Kill reports to the battle
 * context, which is either the unit's own or the event queue's.
 */
#include "battle/Unit.h"

#include <algorithm>
#include <tuple>

#include "battle/BattleContext.h"
#include "battle/BattleRun.h"
#include "battle/Combat.h"
#include "battle/GridManager.h"
#include "battle/Tile.h"
#include "battle/TileModifier.h"
#include "battle/UnitDescription.h"
#include "battle/UnitGauge.h"
#include "effects/StatusEffect.h"
#include "effects/StatusKind.h"
#include "effects/relics/RelicBonuses.h"
#include "effects/relics/RelicRules.h"
#include "events/EventQueueManager.h"
#include "events/MovementEvent.h"
#include "events/UnitDialogueEvent.h"
#include "meta/AchievementId.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "presentation/SoundManager.h"

namespace {

EventQueueManager& Queue() { return *EventQueueManager::GetInstance(); }

const std::vector<std::string> kDeathLines = {"Arrrgh!", "Noooo!", "Not like this!"};
const std::vector<std::string> kVictoryLines = {"Victory!", "Yes!", "We still have a long way to go...",
                                                "Take that suckers!", "Nothing can stop us!"};

bool IsSilentType(UnitDescription::units t) {
    return t == UnitDescription::units::SANDBAGS || t == UnitDescription::units::MINIGUN;
}

}  // namespace

Unit::Unit() = default;
Unit::~Unit() = default;

engine::Material& Unit::EnemyMaterial() {
    // Loaded on the first call and kept, so later enemies copy the same material without loading
    // it again.
    static engine::Material material = engine::Material::FromPath(ENEMY_MATERIAL_PATH);
    return material;
}

// ---- Virtual operations -------------------------------------------------------------------------

void Unit::Start() {
    health = GetMaxHealth();
    RefreshGauge();
    // From promotion 3, unarmoured enemies are tougher.
    BattleContext* battle = Context();
    if (battle && battle->Run().GetPromotion() >= 3 && team == TEAM_ENEMY && GetDescription().armor == 0) {
        // The modifier must grow before health is refilled: an enemy with catalogue health 5 and
        // no other bonus starts at 7. Each run of Start adds another 2, so it must run once per
        // unit.
        healthModifier += 2;
        health = GetMaxHealth();
        RefreshGauge();
    }
}

void Unit::OnBattleStart() { turnEndPosition = GetGridPos(); }

void Unit::ProcessPreTurn() {}

// Assumes the unit stays where it is; Move overwrites this with the destination if the unit
// advances.
void Unit::ProcessTurn() { turnEndPosition = GetGridPos(); }

void Unit::ProcessPostTurn() {}

bool Unit::HasLignOfSight(Vector2Int cell) {
    if (!grid) return true;
    // Neither the unit itself nor an opponent standing on the target cell counts as an obstacle.
    // An ally on that cell is not excluded.
    std::vector<const Unit*> excluded{this};
    if (Unit* other = grid->GetUnitAt(cell); other && other->team != team) excluded.push_back(other);
    return !grid->HasObstacleBetween(GetGridPos(), cell, excluded);
}

void Unit::OnUnitPlacementChanged() {
    // Ask each effect once: detaching one may change what the others see.
    std::vector<bool> compatible;
    compatible.reserve(statusEffects.size());
    for (size_t i = 0; i < statusEffects.size(); ++i) compatible.push_back(statusEffects[i]->IsCompatibleWithUnitPlacement());
    for (size_t i = 0; i < compatible.size(); ++i)
        if (!compatible[i]) statusEffects[i]->Dettach();
    // Dettach may have added effects during the loop above. Those lie past the end of compatible,
    // so the index test keeps them without asking them.
    std::vector<std::unique_ptr<StatusEffect>> kept;
    for (size_t i = 0; i < statusEffects.size(); ++i)
        if (i >= compatible.size() || compatible[i]) kept.push_back(std::move(statusEffects[i]));
    statusEffects = std::move(kept);
}

// Tells whether the unit may step one cell ahead. team is 1 or -1 and doubles as the x step: from
// (3, 0) an ally looks at (4, 0) and an enemy at (2, 0). Without a grid the answer is no.
bool Unit::CanMove() {
    using E = StatusEffect::effect;
    if (HasStatus(E::STUN) || HasStatus(E::SNAIL) || HasStatus(E::HOLD)) return false;
    if (!grid) return false;
    // Someone ends this turn in the cell ahead of where this unit will stand.
    if (grid->HasUnitOnTurnEnd({turnEndPosition.x + team, turnEndPosition.y})) return false;
    Vector2Int here = GetGridPos();
    // An ally ahead blocks only if it will not move itself, so a line can advance together; an
    // opponent ahead blocks in any case. The later test looks two cells ahead: an enemy at (5, 0)
    // holds an ally at (3, 0), leaving (4, 0) empty.
    if (Unit* next = grid->GetUnitAt({here.x + team, here.y})) {
        if (next->team != team) return false;
        if (!next->WillMove()) return false;
    }
    // Opposing lines stay one empty cell apart.
    if (Unit* further = grid->GetUnitAt({here.x + 2 * team, here.y}); further && further->team != team) return false;
    return true;
}

void Unit::TriggerTile(Tile* tile) {
    if (!tile) return;
    if (TileModifier* m = tile->GetModifier(); m && m->IsActive()) m->OnTrigger(this);
}

std::vector<Vector2Int> Unit::GetTilesInRange() {
    if (!grid) return {};
    return grid->GetTilesInRange(GetGridPos(), static_cast<float>(GetRange()));
}

void Unit::Damage(int damage) {
    // A hit with no attacker, through the one hit path (dodge, armour, OnHit, the lethal report).
    Hit hit(Hit::Kind::DIRECT, nullptr, this, damage);
    Combat::ResolveHit(hit);
}

void Unit::Heal(int amount) { health = std::min(GetMaxHealth(), health + amount); }

// Relic stat bonuses are added here, where the numbers are read, so each counts once for every class.
int Unit::GetMaxHealth() { return GetDescription().health + healthModifier + RelicBonuses::Of(*this).health; }

int Unit::GetRange() { return GetDescription().range + RelicBonuses::Of(*this).range; }

std::optional<SoundManager::ID> Unit::GetAttackSound() { return SoundManager::ID::RIFLE; }

std::optional<SoundManager::ID> Unit::GetAttackImpactSound() { return std::nullopt; }

int Unit::GetStrength() { return GetDescription().strength + strengthModifier + RelicBonuses::Of(*this).strength; }

namespace {

// A target's rank under the priority rules, compared lexicographically (lower first): alive before gone,
// not doomed before doomed, the last target first, sandbags last, then lower health. Comparing keys is a
// strict weak ordering by construction.
using PriorityKey = std::tuple<int, int, int, int, int>;

// A missing or destroyed unit returns before its fields are read, and its leading 1 sorts it
// behind the units still present. Among the others the first difference decides: with no last
// target and nobody doomed, health 3 gives {0, 0, 1, 0, 3} and comes before {0, 0, 1, 0, 5}, while
// sandbags with health 1 give {0, 0, 1, 1, 1} and come after both.
PriorityKey TargetKey(const Unit* u, const Unit* last) {
    if (!u || !u->gameObject() || u->gameObject()->IsDestroyed()) return {1, 0, 0, 0, 0};
    return {0, u->IsDyingFromDamageBuffer() ? 1 : 0, u == last ? 0 : 1,
            u->GetUnitType() == UnitDescription::units::SANDBAGS ? 1 : 0, u->health};
}

}  // namespace

bool Unit::TargetPriorityLess(const Unit* a, const Unit* b, const Unit* lastTarget) {
    return TargetKey(a, lastTarget) < TargetKey(b, lastTarget);
}

Unit::UnitList& Unit::SortTargetPriority(UnitList& targets, const engine::Ref<Unit>& lastTarget) {
    // Each target's key is taken once, then sorted by it.
    const Unit* last = lastTarget.Get();
    std::vector<std::pair<PriorityKey, engine::Ref<Unit>>> keyed;
    keyed.reserve(targets.size());
    for (auto& t : targets) {
        PriorityKey k = TargetKey(t.Get(), last);
        keyed.emplace_back(k, std::move(t));
    }
    // std::sort does not preserve the order of equal keys, so targets that tie on all five ranks
    // may come out either way round.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) targets[i] = std::move(keyed[i].second);
    return targets;
}

// Attacking ends ghost and ambush. Nothing is erased from the list here; TickStatusEffects drops
// the effects that report themselves expired.
void Unit::OnAttack() {
    for (auto kind : {StatusEffect::effect::GHOST, StatusEffect::effect::AMBUSH})
        if (StatusEffect* e = GetStatus(kind)) e->ForceExpire();
}

void Unit::SetOutline() {
    if (auto* sr = GetSpriteRenderer()) sr->SetOutlineWidth(1.0f);
}

void Unit::ResetOutline() {
    if (auto* sr = GetSpriteRenderer()) sr->SetOutlineWidth(0.0f);
}

void Unit::OnDeath() {
    if (!IsSilentType(GetUnitType())) UnitDialogue(50, kDeathLines, false);
    // Casualties are counted for both sides, but only enemy deaths advance the achievement. The
    // relic rules below run even when there is no battle context.
    if (BattleContext* battle = Context()) {
        if (team == TEAM_ENEMY) battle->Run().AddAchievementProgress(AchievementId::KILL_150_SOLDIERS, 1);
        battle->Run().CountCasualty(team);
    }
    RelicRules::OnDeath(*this);
}

void Unit::OnVictory() {
    if (!IsSilentType(GetUnitType())) UnitDialogue(7, kVictoryLines, false);
}

void Unit::OnKill(Unit* /*victim*/) {}

void Unit::OnHit() {
    // By index: an effect's hook may attach another effect to this unit.
    for (size_t i = 0; i < statusEffects.size(); ++i) statusEffects[i]->OnHit();
}

// ---- Other operations ---------------------------------------------------------------------------

void Unit::SetTeam(int teamId) {
    team = teamId;
    if (teamId == TEAM_ENEMY) {
        if (auto* sr = GetSpriteRenderer()) {
            // Appended at each call for the enemy side, so a second call would stack another copy
            // of the material.
            sr->extraMaterials.push_back(EnemyMaterial());
            sr->flipX = true;  // enemies face -x
        }
    }
}

// The cast is needed because GetDescription may refresh its cached pointer and is therefore not
// const.
int Unit::GetArmor() const { return const_cast<Unit*>(this)->GetDescription().armor; }

engine::AudioSource* Unit::GetAudioSource() const { return gameObject()->GetComponentInChildren<engine::AudioSource>(); }

void Unit::SetHealth(int amount) { health = std::min(amount, GetMaxHealth()); }

Vector2Int Unit::GetGridPos() const {
    // A frozen cell takes precedence, so the answer stops following the object. Otherwise the cell
    // is derived from the object's position, through a default GridLayout when the unit has no
    // grid.
    if (hasFrozenCell_) return frozenCell_;
    engine::Vector3 p = transform().position();
    return grid ? grid->WorldToCell(p) : GridLayout{}.WorldToCell(p);
}

// Queues the step instead of moving the object, so GetGridPos can still give the old cell
// afterwards. An ally at (3, 1) heads for (4, 1). Nothing here checks that the way is free; the
// caller has to ask CanMove first.
void Unit::Move() {
    Vector2Int here = GetGridPos();
    Vector2Int destination{here.x + team, here.y};
    engine::Vector3 world = grid ? grid->CellToWorld(destination) : GridLayout{}.CellToWorld(destination);
    Queue().QueueEvent(std::make_unique<MovementEvent>(gameObject(), world));
    // Hazards act now, during the turn.
    if (grid) {
        if (Tile* tile = grid->GetTileAt(destination)) TriggerTile(tile);
    }
    // Set after the hazard has acted, so a modifier that reads it during OnTrigger still finds the
    // previous value.
    turnEndPosition = destination;
    // The pliers' clearing (PliersEffect::ProcessPliers) hooks in here with the combat effects.
}

// Bypasses the hit path, so Damage's dodge and armour do not apply. Health is zeroed first, so
// whoever handles the report already reads 0.
void Unit::Kill() {
    health = 0;
    ReportDestroyed();
}

void Unit::AddHealthModifier(int v) {
    healthModifier += v;
    // Refills the unit whatever its health was: at 2 of 5, a modifier of 1 gives 6 of 6, and a
    // negative one also leaves it at the new maximum.
    health = GetMaxHealth();
    RefreshGauge();
}

void Unit::ResetDamageBuffer() {
    damageBuffer = 0;
    // Burn damage is counted from the start: with a turn damage of 2 the buffer restarts at 2, not
    // 0.
    if (StatusEffect* burn = GetStatus(StatusEffect::effect::BURN)) damageBuffer += burn->GetTurnDamage();
}

// Takes ownership of the effect. When one of the same type is present, that one is refreshed and
// stays, so GetStatus can stop at its first match.
void Unit::AttachStatusEffect(std::unique_ptr<StatusEffect> effect) {
    if (!effect) return;
    if (StatusEffect* present = GetStatus(effect->type)) {
        engine::Log::Info("UNit refresh status effect of type " + std::string(StatusEffect::GetName(effect->type)));
        present->Refresh(effect.get());
        return;  // the newcomer is dropped
    }
    StatusEffect* raw = effect.get();
    // Runs before the effect joins the list, so a lookup by type made during Attach does not find
    // it yet.
    raw->Attach(this);
    statusEffects.push_back(std::move(effect));
}

// Works in three passes: tick all effects, detach the expired ones, then erase them. Erasing comes
// last because Dettach needs the object to exist still. The loops go by index since a hook that
// attaches another effect may reallocate the list.
void Unit::TickStatusEffects() {
    for (size_t i = 0; i < statusEffects.size(); ++i) statusEffects[i]->Tick();
    for (size_t i = 0; i < statusEffects.size(); ++i)
        if (statusEffects[i]->HasExpired()) statusEffects[i]->Dettach();
    statusEffects.erase(std::remove_if(statusEffects.begin(), statusEffects.end(),
                                       [](const auto& e) { return e->HasExpired(); }),
                        statusEffects.end());
}

bool Unit::CanAct() const { return !HasStatus(StatusEffect::effect::STUN); }

bool Unit::HasStatus(StatusEffect::effect kind) const { return GetStatus(kind) != nullptr; }

StatusEffect* Unit::GetStatus(StatusEffect::effect kind) const {
    for (auto& e : statusEffects)
        if (e->type == kind) return e.get();
    return nullptr;
}

std::string Unit::GetStatusDescriptions() const {
    std::string out;
    for (size_t i = 0; i < statusEffects.size(); ++i) {
        if (i) out += "; ";
        out += statusEffects[i]->GetDescription();
    }
    return out;
}

engine::GameObject* Unit::GetTargetAt(Vector2Int cell, bool shouldTargetGrid) const {
    if (!grid) return nullptr;
    // An opponent takes precedence over the ground. With shouldTargetGrid set, an empty cell or
    // one held by an ally yields the tile's object instead.
    if (Unit* u = grid->GetUnitAt(cell); u && u->team != team) return u->gameObject();
    if (shouldTargetGrid) {
        if (Tile* tile = grid->GetTileAt(cell)) return tile->gameObject();
    }
    return nullptr;
}

bool Unit::HasRelic(Relic::ID id) const {
    BattleContext* battle = Context();
    return battle && battle->HasRelic(team, id);
}

// May be null when neither source has a context, which is why the callers test the result.
BattleContext* Unit::Context() const { return context ? context : Queue().GetContext(); }

void Unit::ReportDestroyed() {
    if (BattleContext* battle = Context()) battle->OnUnitDestroyed(this);
}

// Speaks only when the draw gives 0, so a larger chance makes speech rarer: 7 on victory against
// 50 on death. The draw comes before the test for an empty list, so each call uses up a random
// number; swapping them would shift the results that follow on the stream.
void Unit::UnitDialogue(int chance, const std::vector<std::string>& dialogueOptions, bool queueDialogue) {
    // Speech is part of the battle's record (the sandbox logs it), so it stays on the rule stream.
    if (engine::Random::Range(0, chance) != 0) return;
    if (dialogueOptions.empty()) return;
    int index = engine::Random::Range(0, static_cast<int>(dialogueOptions.size()));
    // Uses the cell where the unit will end its turn, as the queued movement may not have played
    // yet.
    engine::Vector3 at = grid ? grid->CellToWorld(turnEndPosition) : GridLayout{}.CellToWorld(turnEndPosition);
    auto evt = std::make_unique<UnitDialogueEvent>(at, dialogueOptions[static_cast<size_t>(index)]);
    if (queueDialogue)
        Queue().QueueEvent(std::move(evt));
    else
        Queue().AddAfterCurrent(std::move(evt));
}

void Unit::RefreshGauge() {
    if (auto* gauge = gameObject()->GetComponentInChildren<UnitGauge>()) gauge->Refresh(*this);
}

const UnitDescription& Unit::GetDescription() {
    // The cached entry is looked up again when the unit's type no longer matches it, so the stats
    // follow a change of type.
    if (!unitDescription || unitDescription->type != GetUnitType())
        unitDescription = &UnitDescription::GetUnitDescription(GetUnitType());
    return *unitDescription;
}

engine::SpriteRenderer* Unit::GetSpriteRenderer() const {
    return gameObject()->GetComponentInChildren<engine::SpriteRenderer>();
}

// The order matters: IsGone is tested first, so IsDead is never called through an empty handle.
bool Unit::IsAlive(const engine::Ref<Unit>& unit) { return !IsGone(unit) && !unit->IsDead(); }

bool Unit::IsGone(const engine::Ref<Unit>& unit) {
    Unit* u = unit.Get();
    return !u || !u->gameObject() || u->gameObject()->IsDestroyed();
}

Unit* Unit::FromObject(engine::GameObject* obj) { return obj ? obj->GetComponent<Unit>() : nullptr; }
