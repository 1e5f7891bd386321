#include "events/AnimationVFXFactory.h"

#include "events/ExplosionDecal.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

AnimationVFXFactory* AnimationVFXFactory::instance = nullptr;

namespace {
// How long an animation whose template carries no one-shot clip stays before it goes.
constexpr float FALLBACK_LIFETIME = 0.5f;
}  // namespace

AnimationVFXFactory::AnimationVFXFactory() {
    if (instance) {
        engine::Log::Error("Cannot reinstanciate AnimationVFXFactory");
        return;
    }
    instance = this;
    animations = {
        {ZWING, "Prefabs/Vfx/Zwing"},
        {EXPLOSION, "Prefabs/Vfx/Explosion"},
        {BULLET_EXPLOSION, "Prefabs/Vfx/BulletExplosion"},
        {ASCEND, "Prefabs/Vfx/Ascend"},
        {ROCKET_EXPLOSION, "Prefabs/Vfx/RocketExplosion"},
        {DROP_SMOKE, "Prefabs/Vfx/DropSmoke"},
        {STATUS_EFFECT, "Prefabs/Vfx/StatusEffect"},
        {WALK_PUFF, "Prefabs/Vfx/WalkPuff"},
        {WALK_PUFF2, "Prefabs/Vfx/WalkPuff2"},
        {MINE_EXPLOSION, "Prefabs/Vfx/MineExplosion"},
        {POOF, "Prefabs/Vfx/Poof"},
        {SPLAT, "Prefabs/Vfx/Splat"},
        {MUDSPLAT, "Prefabs/Vfx/MudSplat"},
        {SLASH, "Prefabs/Vfx/Slash"},
    };
    ExplosionDecal::RegisterPrefab();
}

AnimationVFXFactory::~AnimationVFXFactory() {
    if (instance == this) instance = nullptr;
}

AnimationVFXFactory& AnimationVFXFactory::GetInstance() {
    if (!instance) new AnimationVFXFactory();  // process-wide: registers itself and lives until exit
    return *instance;
}

const std::string* AnimationVFXFactory::TemplateOf(int type) const {
    auto it = animations.find(type);
    return it == animations.end() ? nullptr : &it->second;
}

engine::GameObject* AnimationVFXFactory::Create(int type, engine::Vector3 position) {
    const std::string* path = TemplateOf(type);
    if (!path) {
        engine::Log::Once("vfx-unknown:" + std::to_string(type), "Unknown animation id " + std::to_string(type));
        return nullptr;
    }
    engine::GameObject* obj = engine::Prefabs::Instantiate(*path, position);
    if (!obj->GetComponent<engine::SpriteRenderer>())
        obj->AddComponent<engine::SpriteRenderer>()->sortingOrder = SORTING_ORDER;
    // Every animation removes itself; a template without a one-shot clip still goes after a moment.
    if (!obj->GetComponent<engine::OneShotAnimation>()) engine::Destroy(obj, FALLBACK_LIFETIME);
    return obj;
}

engine::GameObject* AnimationVFXFactory::CreateStatusEffect(engine::Vector3 position, const engine::SpritePtr& sprite) {
    engine::GameObject* obj = Create(STATUS_EFFECT, position);
    if (!obj || !sprite) return obj;
    // The frame carries the icon on its "Icon" child when it has one (the frame itself animates its own art).
    engine::SpriteRenderer* sr = nullptr;
    if (engine::Transform* icon = obj->transform().Find(ICON_CHILD))
        sr = icon->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!sr) sr = obj->GetComponent<engine::SpriteRenderer>();
    sr->sprite = sprite;
    return obj;
}
