#pragma once
#include <functional>

// What the interface asks of parts that land with other pieces of the game. An unset hook answers the
// default noted beside it.
struct HudHooks {
    // The dialogue box is open (taps then advance it). Unset: no dialogue.
    static inline std::function<bool()> isDialogueOpen;

    static bool IsDialogueOpen() { return isDialogueOpen && isDialogueOpen(); }
    static void Reset() { isDialogueOpen = {}; }
};
