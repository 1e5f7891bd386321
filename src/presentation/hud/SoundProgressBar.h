#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
class UIImage;
class UIText;
}  // namespace engine

// A gauge at the foot of every screen while sounds are rendered (the first start, or after the cache was
// emptied): the game is usable and silent meanwhile, and the bar says why and how far along it is.
class SoundProgressBar : public engine::Component {
public:
    static constexpr const char* CONFIG_PATH = "Config/loading-texts";
    static SoundProgressBar* instance;

    // Makes the bar once for the process (later calls return the same one); hidden while nothing renders.
    static SoundProgressBar* Create();

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::UIImage> fill;
    engine::Ref<engine::UIText> percent;

    void Update() override;
    void OnDestroy() override;

private:
    int shownPercent_ = -1;
};
