/*
 * Ties unit types to the behaviour classes that drive them and registers a builder for each type's
 * template path. One table feeds both public functions, so a type with a row there counts as
 * having a behaviour and is offered for registration. The builders run later, whenever a template
 * is instantiated, and assemble the object: its look first, then the behaviour, the audio source
 * and the team marker.
 */
#include "behaviours/UnitTemplates.h"

#include <exception>
#include <string>

#include "battle/Unit.h"
#include "behaviours/BehaviourTemplate.h"
#include "behaviours/CommandoAI.h"
#include "behaviours/MachinegunAI.h"
#include "behaviours/MinigunAI.h"
#include "behaviours/ShotgunAI.h"
#include "behaviours/SoldierAI.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

namespace {

using U = UnitDescription::units;
using AddBehaviour = Unit* (*)(engine::GameObject*);

// Gives every behaviour class a plain function of the same signature, so that the table can hold a
// pointer to it.
template <class T>
Unit* Add(engine::GameObject* obj) {
    return obj->AddComponent<T>();
}

// Needs its own function because SoldierAI does not set its bullet prefab in Start, as the shotgun
// and minigun classes do.
Unit* AddSoldier(engine::GameObject* obj) {
    auto* soldier = obj->AddComponent<SoldierAI>();
    soldier->bulletPrefab = BehaviourTemplate::BULLET_PREFAB;
    return soldier;
}

struct Entry {
    U type;
    AddBehaviour add;
};

// A new unit type needs a row here. Two types may share a class, as the shotgun and the riot
// shield do; the class then tells them apart by the unit type that Build sets.
const Entry kBehaviours[] = {
    {U::SOLDIER, &AddSoldier},          {U::SHOTGUN, &Add<ShotgunAI>},  {U::RIOTSHIELD, &Add<ShotgunAI>},
    {U::COMMANDO, &Add<CommandoAI>},    {U::MACHINEGUN, &Add<MachinegunAI>}, {U::MINIGUN, &Add<MinigunAI>},
};

constexpr float MARKER_Y = -0.3125f;  // at the unit's feet, with its shadow
constexpr int MARKER_SORTING_ORDER = -1;

engine::GameObject* Build(engine::Transform* parent, const std::string& path, U type, AddBehaviour add) {
    // The object is named after the last part of the path: "Prefabs/Units/Soldier" gives
    // "Soldier". A path without a slash is used whole, because npos + 1 wraps to 0.
    engine::GameObject* obj = engine::CreateObject(path.substr(path.find_last_of('/') + 1), parent);
    // A missing look is logged but does not stop the build, so the unit still gets its behaviour
    // and can be played without art.
    if (!engine::Prefabs::ApplyJson(path, obj))
        engine::Log::Once("unit-look:" + path, "Missing look \"" + path + "\" for a unit template");
    // The unit's own picture sits on its root; without art, an empty one keeps the marker from being taken for it.
    if (!obj->GetComponent<engine::SpriteRenderer>()) obj->AddComponent<engine::SpriteRenderer>();
    Unit* unit = add(obj);
    // Set after the component is added, so code that depends on the type belongs in a later step
    // and not in a constructor.
    unit->unitType = static_cast<int>(type);
    obj->AddComponent<engine::AudioSource>();
    // The team ring; its picture is chosen once the unit knows its side (the behaviour's start step).
    engine::GameObject* marker = engine::CreateObject(BehaviourTemplate::TEAM_MARKER_CHILD, &obj->transform());
    marker->transform().localPosition = {0.0f, MARKER_Y, 0.0f};
    marker->AddComponent<engine::SpriteRenderer>()->sortingOrder = MARKER_SORTING_ORDER;
    return obj;
}

}  // namespace

void RegisterUnitTemplates() {
    for (const Entry& e : kBehaviours) {
        const UnitDescription* record = nullptr;
        try {
            record = UnitDescription::FindUnitDescription(e.type);
        } catch (const std::exception& ex) {
            engine::Log::Error(std::string("Unit templates not registered: ") + ex.what());
            // A failing catalogue lookup ends the registration, while a record that is missing or
            // has no path skips just its own type.
            return;
        }
        if (!record || record->prefab.empty()) {
            engine::Log::Error("No template path for unit type " + std::string(UnitDescription::GetTypeName(e.type)));
            continue;
        }
        std::string path = record->prefab;
        U type = e.type;
        AddBehaviour add = e.add;
        // Path, type and function are captured by value, since the builder is called after this
        // loop and its locals are gone.
        engine::Prefabs::Register(path, [path, type, add](engine::Transform* parent) { return Build(parent, path, type, add); });
    }
}

bool HasBehaviour(UnitDescription::units type) {
    for (const Entry& e : kBehaviours)
        if (e.type == type) return true;
    return false;
}
