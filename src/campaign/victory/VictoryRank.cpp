/*
 * Grades a won campaign and gives the victory counters their text and pace, as pure functions that
 * keep nothing between calls.
 */
#include "campaign/victory/VictoryRank.h"

#include <algorithm>
#include <limits>

namespace VictoryRank {

std::string GetRank(int enemyDeaths, int allyDeaths, int money) {
    const double e = enemyDeaths, a = allyDeaths, m = money;
    double x;
    // 30 enemy and 12 ally deaths with 100 money give 2.5 × 1.2 = 3.0, an A; the limits are
    // strict, so exactly 2.5 is a C.
    if (a > 0)
        x = (e / a) * (m / 500.0 + 1.0);
    else
        x = e > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    if (x > 3.25) return "S";
    if (x > 2.75) return "A";
    if (x > 2.5) return "B";
    if (x > 2) return "C";
    if (x > 1.5) return "D";
    if (x > 1) return "E";
    return "F";
}

std::string FormatNumber(int n) {
    if (n >= 0 && n < 10) return "00" + std::to_string(n);
    if (n >= 0 && n < 100) return "0" + std::to_string(n);
    return std::to_string(n);
}

int NextCount(int shown, int target) {
    if (shown >= target) return shown;
    if (shown < 100) return shown + 1;
    return std::min(shown + 3, target);
}

}  // namespace VictoryRank
