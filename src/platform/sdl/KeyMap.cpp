/*
 * Turns an SDL key code into the engine's key, by arithmetic for letters and digits and by a
 * switch for the rest.
 */
#include "platform/sdl/KeyMap.h"

#include <SDL.h>

namespace engine {

Key KeyFromSdl(int code) {
    // Relies on Key::A to Key::Z running in SDL's alphabetical order: SDLK_c is SDLK_a + 2 and
    // becomes Key::A + 2.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    // Keypad digits share the keys of the top row. SDL puts keypad 0 after keypad 9, so it has its
    // own case below.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDLK_KP_1));
    switch (code) {
        case SDLK_KP_0: return Key::Num0;
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_F1: return Key::F1;
        case SDLK_F2: return Key::F2;
        case SDLK_F3: return Key::F3;
        case SDLK_F11: return Key::F11;
        case SDLK_F12: return Key::F12;
        case SDLK_BACKQUOTE: return Key::Grave;
        case SDLK_AC_BACK: return Key::Escape;  // the phone's back button
        default: return Key::Unknown;
    }
}

}  // namespace engine
