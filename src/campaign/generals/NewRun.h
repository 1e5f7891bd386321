#pragma once
#include <cstdint>

// A new run under a chosen general: the stored run goes, then the general's slot bar, relics, capacity bonus
// and credits, the first battle's node type and the run's final boss are stored. Opening the battle scene is
// the caller's part.
class NewRun {
public:
    static constexpr int32_t BOSS_DRAW_RANGE = 100;
    static constexpr int32_t SPIDER_MECH_FROM = 50;  // draws at or above this fight the spider mech

    // Whether the player's unlocks apply. The balance tool plays any general at the stored promotion level,
    // earned or not; the game always keeps them.
    enum class Locks { Kept, Ignored };

    // False (with a log line, nothing written) for a general outside the table or, with the locks kept,
    // still locked.
    static bool Start(int32_t generalIndex, Locks locks = Locks::Kept);
};
