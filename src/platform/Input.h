#pragma once
#include <set>
#include <string>

#include "platform/Math.h"

namespace engine {

enum class Key {
    Unknown, Space, Escape, Enter, Backspace, Tab, Left, Right, Up, Down, F1, F2, F3, F11, F12, Grave,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z
};
Key KeyFromName(const std::string& name);  // "space", "1", "a", "escape", "f11" ...

// Pointer (mouse or the first finger of a touch screen) and keys, as seen this frame.
// Pointer positions are reference pixels of the 1920×1080 canvas (origin top-left, y down).
class Input {
public:
    static Vector2 mousePosition();
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonUp(int button);    // released this frame
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
    static int touchCount();

    // Fed by the backend or the script runner.
    static void BeginFrame();  // clears the this-frame flags
    static void FeedPointerMove(Vector2 screen);
    static void FeedPointerDown(Vector2 screen, bool touch = false);
    static void FeedPointerUp(Vector2 screen, bool touch = false);
    static void FeedKeyDown(Key key);
    static void FeedKeyUp(Key key);
    static void Reset();
};

}  // namespace engine
