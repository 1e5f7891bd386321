#pragma once
#include <map>
#include <string>

#include "platform/Math.h"
#include "platform/Resources.h"

namespace engine {
class GameObject;
}

// The table of one-shot animations every event and several behaviours show. An animation object removes
// itself once its clip has played.
class AnimationVFXFactory {
public:
    static constexpr int ZWING = 0;
    static constexpr int EXPLOSION = 1;
    static constexpr int BULLET_EXPLOSION = 2;
    static constexpr int ASCEND = 3;
    static constexpr int ROCKET_EXPLOSION = 4;
    static constexpr int DROP_SMOKE = 5;
    static constexpr int STATUS_EFFECT = 6;
    static constexpr int WALK_PUFF = 7;
    static constexpr int WALK_PUFF2 = 8;
    static constexpr int MINE_EXPLOSION = 9;
    static constexpr int POOF = 10;
    static constexpr int SPLAT = 11;
    static constexpr int MUDSPLAT = 12;
    static constexpr int SLASH = 13;
    static constexpr int SORTING_ORDER = 50;  // drawn over units
    static constexpr const char* ICON_CHILD = "Icon";

    std::map<int, std::string> animations;  // id -> template path

    // A second construction logs "Cannot reinstanciate AnimationVFXFactory" and never becomes the instance.
    AnimationVFXFactory();
    ~AnimationVFXFactory();
    AnimationVFXFactory(const AnimationVFXFactory&) = delete;
    AnimationVFXFactory& operator=(const AnimationVFXFactory&) = delete;

    static AnimationVFXFactory& GetInstance();

    // Makes the animation at the world position. Unknown ids log once and give null.
    engine::GameObject* Create(int type, engine::Vector3 position);
    // A STATUS_EFFECT frame showing `sprite` (a status icon, the money icon, ...) on its "Icon" child, or on
    // the frame itself when the template has no such child.
    engine::GameObject* CreateStatusEffect(engine::Vector3 position, const engine::SpritePtr& sprite);
    const std::string* TemplateOf(int type) const;

private:
    static AnimationVFXFactory* instance;
};
