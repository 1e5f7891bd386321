#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/store/SaveProblem.h"

namespace engine {
class GameObject;
class UIText;
}  // namespace engine

// A small line at the top of every screen while the game's progress cannot be saved, saying why. It lives
// across scenes and asks the store to try again now and then, so the line goes once saving works again.
class SaveProblemBanner : public engine::Component {
public:
    static constexpr const char* CONFIG_PATH = "Config/store-texts";
    static SaveProblemBanner* instance;

    // Makes the banner once for the process (later calls return the same one).
    static SaveProblemBanner* Create();
    // The player's words for a problem ("Config/store-texts").
    static std::string TextFor(engine::SaveProblem::Kind kind);

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::UIText> text;

    void Update() override;
    void OnDestroy() override;

private:
    engine::SaveProblem::Kind shown_ = engine::SaveProblem::Kind::None;
};
