#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Resources.h"

namespace engine {
class Transform;
class UIImage;
class UIText;
}  // namespace engine

// One achievement in the list: picture, title, description, a progress bar and its count.
class AchievementPanel : public engine::Component {
public:
    static constexpr engine::Vector2 SIZE{600, 144};
    static constexpr float BAR_WIDTH = 260;

    engine::Ref<engine::UIImage> icon, bar;
    engine::Ref<engine::UIText> title, description, count;

    void SetIcon(engine::SpritePtr sprite);
    void SetTitle(const std::string& text);
    void SetDescription(const std::string& text);
    // The bar's horizontal scale, 0 to 1.
    void SetProgression(float value);
    void SetCount(const std::string& text);
    float Progression() const { return progression_; }

    static AchievementPanel* Build(engine::Transform* parent, engine::Vector2 pos);

private:
    float progression_ = 0;
};
