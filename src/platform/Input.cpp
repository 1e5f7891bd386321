/*
 * Keeps one shared record of the pointer and keys, written by the Feed functions and read by the
 * queries. Held state lasts until the matching release, while pressed and released flags last
 * until BeginFrame clears them. A press and release fed within one frame therefore show as both
 * down and up, though no longer held.
 */
#include "platform/Input.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace engine {
namespace {
struct InputState {
    Vector2 pointer{960, 540};
    bool held = false, down = false, up = false;
    int touches = 0;
    std::set<Key> keys, keysDown, keysUp;
};
InputState& I() {
    static InputState s;
    return s;
}
}  // namespace

Key KeyFromName(const std::string& raw) {
    std::string n = raw;
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const std::map<std::string, Key> named = {
        {"space", Key::Space}, {"escape", Key::Escape}, {"esc", Key::Escape}, {"enter", Key::Enter},
        {"return", Key::Enter}, {"backspace", Key::Backspace}, {"tab", Key::Tab}, {"left", Key::Left},
        {"right", Key::Right}, {"up", Key::Up}, {"down", Key::Down}, {"f1", Key::F1}, {"f2", Key::F2},
        {"f3", Key::F3}, {"f11", Key::F11}, {"f12", Key::F12}, {"grave", Key::Grave}, {"`", Key::Grave}};
    if (auto it = named.find(n); it != named.end()) return it->second;
    // Digits and letters are found by offset, so Num0 to Num9 and A to Z must stay contiguous and
    // in order in Key: "7" gives Num0 + 7.
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return static_cast<Key>(static_cast<int>(Key::Num0) + (n[0] - '0'));
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (n[0] - 'a'));
    return Key::Unknown;
}

Vector2 Input::mousePosition() { return I().pointer; }
bool Input::GetMouseButtonDown(int b) { return b == 0 && I().down; }
bool Input::GetMouseButton(int b) { return b == 0 && I().held; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && I().up; }
bool Input::GetKeyDown(Key k) { return I().keysDown.count(k) > 0; }
bool Input::GetKey(Key k) { return I().keys.count(k) > 0; }
bool Input::GetKeyUp(Key k) { return I().keysUp.count(k) > 0; }
int Input::touchCount() { return I().touches; }

void Input::BeginFrame() {
    auto& s = I();
    s.down = s.up = false;
    s.keysDown.clear();
    s.keysUp.clear();
}
void Input::FeedPointerMove(Vector2 p) { I().pointer = p; }
void Input::FeedPointerDown(Vector2 p, bool touch) {
    auto& s = I();
    s.pointer = p;
    s.down = s.held = true;
    if (touch) s.touches = 1;
}
void Input::FeedPointerUp(Vector2 p, bool touch) {
    auto& s = I();
    s.pointer = p;
    s.held = false;
    s.up = true;
    if (touch) s.touches = 0;
}
void Input::FeedKeyDown(Key k) {
    auto& s = I();
    // A repeated key-down for a key already held, as from auto-repeat, doesn't count as a new
    // press.
    if (!s.keys.count(k)) s.keysDown.insert(k);
    s.keys.insert(k);
}
void Input::FeedKeyUp(Key k) {
    I().keys.erase(k);
    // The release is reported even if no press was recorded.
    I().keysUp.insert(k);
}
void Input::Reset() { I() = InputState{}; }

}  // namespace engine
