#pragma once
#include <string>
#include <vector>

#include "campaign/rewards/Reward.h"

// The reward entries of the package ("Config/rewards", then "Config/guerilla-rewards"), checked when they
// are loaded, and the weighted pools drawn from: an entry appears once per point of rarity. Entries are
// numbered from 1 in that order, the same number in every pool and every process, so a number stored in
// the run finds its entry again.
class RewardPool {
public:
    static constexpr const char* CONFIG_PATH = "Config/rewards";
    static constexpr const char* GUERILLA_CONFIG_PATH = "Config/guerilla-rewards";

    // Every entry of both files in order; loads them on first use. Throws std::runtime_error naming the file
    // and the entry when a file is missing or an entry is malformed (a packaging error). Entries naming a
    // relic the catalogue lacks are left out with a log line.
    static const std::vector<Reward>& GetEntries();
    // The battle pool: every entry of the rewards file that is not shop-only, `rarity` times; with
    // `withGuerilla`, the guerilla entries after them the same way.
    static std::vector<Reward> BuildBattlePool(bool withGuerilla);
    // How many entries the rewards file holds (the guerilla ones are numbered after them).
    static size_t RewardsFileCount();
    // The entry with that number, or null.
    static const Reward* FindEntry(int uuid);
    // FindEntry for a stored number: a pool that cannot be read gives none, with its packaging error logged.
    static const Reward* FindStoredEntry(int uuid);
    // Forgets the loaded files (tests that write their own).
    static void Reset();
};
