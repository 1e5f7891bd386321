#pragma once
#include <string>

// The victory screen's arithmetic: the rank a won campaign earns, the counters' three-digit form and the
// steps a counter takes on its way up.
namespace VictoryRank {

// x = (enemy deaths / ally deaths) × (money / 500 + 1), graded S (x > 3.25) down to F. The counters start
// at 1 in the store, but a stored 0 is outside input: no ally deaths with an enemy death is an S, with no
// deaths at all an F.
std::string GetRank(int enemyDeaths, int allyDeaths, int money);

// "007", "042", "1234"; a negative number as it is.
std::string FormatNumber(int n);

// The count shown after one more step towards `target`: +1 below 100, then +3 but never past the target.
int NextCount(int shown, int target);

}  // namespace VictoryRank
