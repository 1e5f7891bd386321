#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace engine {
class Transform;
class UIImage;
}  // namespace engine

// A dotted line on the campaign map from the pawn (or a walked node) to a node. An active path is lit and its
// dots bounce one after another, pass after pass, until it goes inactive.
class MapPath : public engine::Component {
public:
    static constexpr float STEP_LENGTH = 40.0f;
    static constexpr float FIRST_WAIT = 0.3f;  // before the first pass
    static constexpr float DOT_GAP = 0.25f;    // between two dots of a pass
    static constexpr float PASS_WAIT = 0.3f;   // after each pass
    static constexpr float BOUNCE_TIME = 0.25f;
    static constexpr float BOUNCE_SCALE = 1.45f;

    // Dot offsets from `from` towards `to`: one every STEP_LENGTH, none at the start or within the last half step.
    static std::vector<engine::Vector2> Dots(engine::Vector2 from, engine::Vector2 to);

    // A path object under `parent` at `at` (canvas units) whose dots sit at `offsets` (already scaled).
    static MapPath* Create(engine::Transform* parent, engine::Vector2 at, const std::vector<engine::Vector2>& offsets,
                           float dotSize, const std::string& dimSprite, const std::string& litSprite);

    // Lit and bouncing, or dim and still. Going from inactive to active starts one bounce routine.
    void SetPathActive(bool active);
    bool IsPathActive() const { return isActive_; }
    // How many bounce routines were started, and how many dot bounces played (for tests).
    int RoutinesStarted() const { return routines_; }
    int Bounces() const { return bounces_; }
    size_t DotCount() const { return dots_.size(); }

private:
    engine::Routine Bounce(int generation);

    std::vector<engine::Ref<engine::UIImage>> dots_;
    std::string dimSprite_, litSprite_;
    bool isActive_ = false;
    int generation_ = 0;  // a routine of an earlier activation stops at its next step
    int routines_ = 0, bounces_ = 0;
};
