#pragma once
#include "platform/Input.h"

namespace engine {

// SDL key codes (SDL_Keycode) to the engine's keys; Key::Unknown for the rest.
Key KeyFromSdl(int sdlKeycode);

}  // namespace engine
