/*
 * Reads the counter from the preference store on each query and keeps no copy of it in the object.
 * Changes to it go through SetProgress, which stops it from falling and notes when the target is
 * crossed.
 */
#include "meta/Achievement.h"

#include <algorithm>
#include <utility>

#include "platform/store/PlayerPrefs.h"

Achievement::Achievement(std::string id_, std::string title_, std::string instructions_, std::string type_,
                         int32_t target_, std::string spritePath_, int32_t unlocks_)
    : id(std::move(id_)),
      title(std::move(title_)),
      instructions(std::move(instructions_)),
      type(std::move(type_)),
      target(target_),
      spritePath(std::move(spritePath_)),
      unlocks(unlocks_) {}

int32_t Achievement::GetProgress() const {
    const std::string key = GetKey();
    return engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetInt(key, 0) : 0;
}

bool Achievement::IsCompleted() const { return GetProgress() >= target; }

void Achievement::SetProgress(int32_t progress) {
    const int32_t before = GetProgress();
    if (before < progress) engine::PlayerPrefs::SetInt(GetKey(), progress);
    // With target 8, going from 7 to 9 raises the flag; going from 9 to 10 does not, since the
    // counter was already past the target.
    if (before < target && GetProgress() >= target) hasUnlockedThisSession = true;
}

void Achievement::AddProgress(int32_t progress) {
    // Saturate rather than wrap: a counter near the top of the range must not turn negative.
    int64_t sum = static_cast<int64_t>(GetProgress()) + progress;
    SetProgress(static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
}

void Achievement::ProcessUnlock() { hasUnlockedThisSession = false; }

float Achievement::GetProgressFraction() const {
    // Keeps a zero target from dividing by zero and a negative one from flipping the sign.
    if (target <= 0) return 1.0f;
    return std::clamp(static_cast<float>(GetProgress()) / static_cast<float>(target), 0.0f, 1.0f);
}

engine::SpritePtr Achievement::GetSprite() {
    if (!sprite) sprite = engine::Resources::LoadSprite(spritePath);
    return sprite;
}
