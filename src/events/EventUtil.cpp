/*
 * Gives the events shared lookups that tolerate missing things: a vanished object, no board or no
 * battle yields null, a fallback or no action. Events hold references across many steps, so they
 * ask Exists or UnitOf again before touching a target. The rest converts between cells and world
 * positions, handles sprites, sound and trails, and names status effects for descriptions.
 */
#include "events/EventUtil.h"

#include <cmath>

#include "battle/BattleContext.h"
#include "events/EventQueueManager.h"
#include "battle/GridManager.h"
#include "battle/Unit.h"
#include "effects/StatusEffect.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "presentation/SoundManager.h"

namespace eventutil {

bool Exists(const engine::Ref<engine::GameObject>& obj) { return obj && !obj->IsDestroyed(); }

bool Exists(const engine::Ref<Unit>& unit) {
    // A unit counts as gone as soon as its object is marked destroyed, even while the reference
    // itself still holds.
    return unit && unit->gameObject() && !unit->gameObject()->IsDestroyed();
}

Unit* UnitOf(engine::GameObject* obj) {
    if (!obj || obj->IsDestroyed()) return nullptr;
    return obj->GetComponent<Unit>();
}

Unit* UnitOf(const engine::Ref<engine::GameObject>& obj) { return UnitOf(obj.Get()); }

Vector2Int WorldToCell(engine::Vector3 world) {
    if (GridManager::instance) return GridManager::instance->WorldToCell(world);
    // Cells are centred on whole numbers, so this rounds to the nearest: 1.4 gives 1 and 2.5 gives
    // 3. The floor matters below zero, where -0.6 becomes -0.1 and then -1; a bare cast would give
    // 0.
    return {static_cast<int32_t>(std::floor(world.x + 0.5f)), static_cast<int32_t>(std::floor(world.y + 0.5f))};
}

engine::Vector3 CellToWorld(Vector2Int cell) {
    if (GridManager::instance) return GridManager::instance->CellToWorld(cell);
    return {static_cast<float>(cell.x), static_cast<float>(cell.y), 0.0f};
}

engine::SpriteRenderer* SpriteOf(engine::GameObject* obj) {
    if (!obj) return nullptr;
    // A unit without a renderer of its own falls through to the general search.
    if (auto* u = obj->GetComponent<Unit>())
        if (auto* sr = u->GetSpriteRenderer()) return sr;
    return obj->GetComponentInChildren<engine::SpriteRenderer>();
}

void Face(engine::GameObject* obj, bool mirrored) {
    // Flips the picture and leaves the transform alone.
    if (auto* sr = SpriteOf(obj)) sr->flipX = mirrored;
}

void PlayRandomized(engine::AudioSource* source, std::optional<SoundManager::ID> id) {
    if (!source || !id) return;
    SoundManager::PlaySingle(source, *id, true);
}

engine::AudioSource* ControllerAudio() {
    BattleContext* battle = EventQueueManager::GetInstance()->GetContext();
    return battle ? battle->GetAudioSource() : nullptr;
}

engine::GameObject* AttachTrail(engine::GameObject* obj, const char* prefab) {
    if (!obj) return nullptr;
    // The trail becomes a child of the object and so moves with it.
    return engine::Prefabs::Instantiate(prefab, obj->transform().position(), &obj->transform());
}

void StopTrail(const engine::Ref<engine::GameObject>& trail) {
    if (!Exists(trail)) return;
    std::vector<engine::ParticleSystem*> emitters;
    trail->GetComponentsInChildren(emitters);
    // Particle trails just stop emitting and stay attached; a trail with a ribbon is also detached
    // below.
    for (auto* ps : emitters) ps->Stop();
    // A ribbon grows while its object moves: left where it is, it only fades.
    if (trail->GetComponentInChildren<engine::TrailRenderer>()) trail->transform().SetParent(nullptr, true);
}

void DestroyTrail(const engine::Ref<engine::GameObject>& trail, float delay) {
    if (Exists(trail)) engine::Destroy(trail.Get(), delay);
}

nlohmann::json DescribeEffects(const std::vector<std::unique_ptr<StatusEffect>>& effects) {
    if (effects.empty()) return nullptr;
    // A single effect is a plain string, not a list of one, so readers must accept null, a string
    // or an array.
    if (effects.size() == 1) return std::string(StatusEffect::GetName(effects.front()->GetType()));
    nlohmann::json list = nlohmann::json::array();
    for (auto& e : effects) list.push_back(std::string(StatusEffect::GetName(e->GetType())));
    return list;
}

}  // namespace eventutil
