#include "platform/AudioRender.h"

namespace engine {

bool RenderAudio(std::string_view, std::string_view, const std::string&, AudioClip&, std::string& error) {
    error = "no synthesizer";
    return false;
}

}  // namespace engine
