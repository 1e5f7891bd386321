/*
 * Keeps integer results in memory between Hold and either Settle, which writes them to the
 * player's stored preferences, or Drop, which throws them away.
 */
#include "campaign/HeldResults.h"

#include "platform/store/PlayerPrefs.h"

bool HeldResults::holding_ = false;
std::map<std::string, int32_t, std::less<>> HeldResults::values_;

void HeldResults::Hold() {
    holding_ = true;
    values_.clear();
}

bool HeldResults::IsHolding() { return holding_; }

// An empty result means "not held", which keeps it apart from a held value of 0.
std::optional<int32_t> HeldResults::Find(std::string_view key) {
    if (!holding_) return std::nullopt;
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool HeldResults::Write(const std::string& key, int32_t value) {
    if (!holding_) return false;
    values_[key] = value;
    return true;
}

void HeldResults::Forget(const std::string& key) { values_.erase(key); }

void HeldResults::Settle() {
    if (!holding_) return;
    holding_ = false;
    // The batch lives until the function ends, so every write in the loop falls inside it.
    engine::PlayerPrefs::Batch together;
    for (const auto& [key, value] : values_) engine::PlayerPrefs::SetInt(key, value);
    values_.clear();
}

void HeldResults::Drop() {
    holding_ = false;
    values_.clear();
}
