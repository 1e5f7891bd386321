#pragma once
#include "battle/Vector2Int.h"

// A candidate cell with a score; dash behaviours rank cells with it.
class ScoredTile {
public:
    int score = 0;
    Vector2Int pos;

    ScoredTile(int score_, Vector2Int pos_) : score(score_), pos(pos_) {}

    bool Equals(const ScoredTile* other) const { return other && other->score == score && other->pos == pos; }
    bool operator==(const ScoredTile& other) const { return Equals(&other); }
};
