#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// A battle's results (credits, the general's health, casualties, squad upgrades) kept in memory while the battle
// is fought and stored at once when it is decided, together with the step that follows. A game killed before
// then replays the battle unpaid instead of paying it twice.
class HeldResults {
public:
    static void Hold();
    static bool IsHolding();
    // The held value of `key`, if one was written since Hold().
    static std::optional<int32_t> Find(std::string_view key);
    // False when nothing is held: the caller stores the value itself.
    static bool Write(const std::string& key, int32_t value);
    static void Forget(const std::string& key);
    // Stores what is held (one transaction) and stops holding.
    static void Settle();
    // Stops holding and forgets what was held: the battle did not count.
    static void Drop();

private:
    static bool holding_;
    static std::map<std::string, int32_t, std::less<>> values_;
};
