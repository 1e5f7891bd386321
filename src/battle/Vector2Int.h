#pragma once
#include <cmath>
#include <cstdint>
#include <functional>

// A board cell (x = column, the axis of advance; y = row, 0 at the bottom), or an offset between cells.
struct Vector2Int {
    int32_t x = 0, y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    constexpr bool operator==(const Vector2Int&) const = default;
    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2Int operator*(int32_t k) const { return {x * k, y * k}; }
    Vector2Int& operator+=(Vector2Int o) { x += o.x; y += o.y; return *this; }
    Vector2Int& operator-=(Vector2Int o) { x -= o.x; y -= o.y; return *this; }

    // Euclidean distance between cell coordinates; every range of the game is a disc measured with this.
    static float Distance(Vector2Int a, Vector2Int b) {
        float dx = static_cast<float>(a.x - b.x), dy = static_cast<float>(a.y - b.y);
        return std::sqrt(dx * dx + dy * dy);
    }
};

template <>
struct std::hash<Vector2Int> {
    size_t operator()(const Vector2Int& v) const noexcept {
        return std::hash<uint64_t>()((static_cast<uint64_t>(static_cast<uint32_t>(v.x)) << 32) |
                                     static_cast<uint32_t>(v.y));
    }
};
