/*
 * Creates scorch marks from a template built in code. Spawn registers the template on first use
 * and instantiates it; the component then picks its picture in Start.
 */
#include "events/ExplosionDecal.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

const std::vector<engine::SpritePtr>& ExplosionDecal::Sprites() {
    static const std::vector<engine::SpritePtr> sprites = {
        engine::Resources::LoadSprite("Sprites/vfx/explosion-decal-1"),
        engine::Resources::LoadSprite("Sprites/vfx/explosion-decal-2"),
    };
    return sprites;
}

void ExplosionDecal::Start() {
    auto* sr = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!sr) {
        sr = gameObject()->AddComponent<engine::SpriteRenderer>();
        // Set just on a renderer created here, so an order that came with an existing one is kept.
        sr->sortingOrder = SORTING_ORDER;
    }
    const auto& sprites = Sprites();
    // The result is used as an index, so with two sprites Range(0, 2) must yield 0 or 1: the upper
    // bound has to be exclusive.
    sr->sprite = sprites[static_cast<size_t>(engine::VisualRandom::Range(0, static_cast<int>(sprites.size())))];
}

void ExplosionDecal::RegisterPrefab() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Prefabs::Register(PREFAB, [](engine::Transform* parent) {
        engine::GameObject* obj = engine::World::Get().CreateObject("ExplosionDecal", parent);
        // Runs before the renderer check, so a renderer supplied by the JSON keeps its own sorting
        // order.
        engine::Prefabs::ApplyJson(PREFAB, obj);  // optional look (scale, colour, order)
        if (!obj->GetComponent<engine::SpriteRenderer>())
            obj->AddComponent<engine::SpriteRenderer>()->sortingOrder = SORTING_ORDER;
        obj->AddComponent<ExplosionDecal>();
        return obj;
    });
}

engine::GameObject* ExplosionDecal::Spawn(engine::Vector3 position) {
    // Needed before Instantiate; repeated calls return at once.
    RegisterPrefab();
    return engine::Prefabs::Instantiate(PREFAB, position);
}
