#pragma once
#include <string>
#include <string_view>

#include "platform/Resources.h"

namespace engine {

// Turns a sound definition ("sfx" JSON or "music" note patterns) into samples, using the disk cache when given.
bool RenderAudio(std::string_view kind, std::string_view source, const std::string& cacheDir, AudioClip& out,
                 std::string& error);

}  // namespace engine
