#pragma once

namespace engine {
class Transform;
class UIText;
}  // namespace engine

// The strip along the top of the run's screens between battles: the day, the credits and the general's
// health, as stored now.
struct RunCounters {
    engine::UIText* day = nullptr;
    engine::UIText* money = nullptr;
    engine::UIText* health = nullptr;

    static RunCounters Build(engine::Transform* root);
};
