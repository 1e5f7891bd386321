#pragma once
#include <string>
#include <vector>

namespace support {

// The touch and reading sizes every screen keeps (assets/STYLE.md), checked on what is on screen now:
// each visible, usable button at least 122 reference px on its smaller side and 22 px from its neighbours,
// each visible text at least 32 px. One line per fault, naming the objects.
struct ScreenSizes {
    static constexpr float MIN_TARGET = 122;
    static constexpr float MIN_GAP = 22;
    static constexpr float MIN_TEXT = 32;
};
std::vector<std::string> TouchTargetFaults();
std::vector<std::string> TextSizeFaults();

}  // namespace support
