#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/GameIds.h"
#include "battle/Vector2Int.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class AudioSource;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class StatusEffect;
class Unit;

// Small helpers the events share.
namespace eventutil {

// Float steps of 0.02 s do not add up exactly; a duration counts as reached within this much.
constexpr float TIME_EPSILON = 1e-4f;
inline bool Reached(float lifeTime, float duration) { return lifeTime + TIME_EPSILON >= duration; }

// The object is there and not on its way out.
bool Exists(const engine::Ref<engine::GameObject>& obj);
bool Exists(const engine::Ref<Unit>& unit);
// The unit on a live object, or null.
Unit* UnitOf(const engine::Ref<engine::GameObject>& obj);
Unit* UnitOf(engine::GameObject* obj);

// The board's conversions, or one unit per cell from the origin when no board is up.
Vector2Int WorldToCell(engine::Vector3 world);
engine::Vector3 CellToWorld(Vector2Int cell);

// The picture that shows an object: a unit's own sprite, else the first sprite on the object or its children.
engine::SpriteRenderer* SpriteOf(engine::GameObject* obj);
// Faces the object toward +x (not mirrored) or -x (mirrored).
void Face(engine::GameObject* obj, bool mirrored);

// Plays a sound at random pitch when both the source and the sound are there.
void PlayRandomized(engine::AudioSource* source, std::optional<SoundId> id);
// The battle controller's own sound source, or null.
engine::AudioSource* ControllerAudio();

// Movement trails: attach one to an object, stop it laying new ribbon (it stays and fades), remove it later.
engine::GameObject* AttachTrail(engine::GameObject* obj, const char* prefab);
void StopTrail(const engine::Ref<engine::GameObject>& trail);
void DestroyTrail(const engine::Ref<engine::GameObject>& trail, float delay);

// The kinds an event carries: null when none, a name for one, a list of names for several.
nlohmann::json DescribeEffects(const std::vector<std::unique_ptr<StatusEffect>>& effects);

}  // namespace eventutil
