#pragma once
#include <array>
#include <string_view>
#include <utility>

namespace engine {

// The name an {id, name} table gives an identifier, "UNKNOWN" for one it lacks. The game's identifier enums
// each keep one such table beside their enum.
template <class Id, size_t N>
constexpr std::string_view NameOf(const std::array<std::pair<Id, std::string_view>, N>& table, Id id) {
    for (const auto& [key, text] : table)
        if (key == id) return text;
    return "UNKNOWN";
}

}  // namespace engine
