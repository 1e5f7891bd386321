#pragma once
#include <cstdint>

#include "battle/Vector2Int.h"

// The playing field's size as a value: save code checks cells against it without a board.
struct BoardSize {
    static constexpr int32_t WIDTH = 15;
    static constexpr int32_t HEIGHT = 8;
    static constexpr bool Contains(Vector2Int cell) {
        return cell.x >= 0 && cell.x < WIDTH && cell.y >= 0 && cell.y < HEIGHT;
    }
};
