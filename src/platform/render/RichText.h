#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"

namespace engine::render {

// One piece of an interface text after its tags are read: styled text, an inline icon or a line break.
struct RichRun {
    enum class Kind { Text, Icon, Break };
    Kind kind = Kind::Text;
    std::string text;  // the text, or the icon's name
    Color color;       // the base colour unless a <color> tag is open
    bool bold = false;
};

// Reads <sprite name="...">, <color=#rrggbb[aa]>...</color>, <b>...</b>, <br> and '\n'. Unknown or broken tags
// stay as literal text so a typo shows on screen instead of eating the line.
std::vector<RichRun> ParseRichText(const std::string& rich, Color base);

// "#rrggbb", "#rrggbbaa", "#rgb" or a few names ("red", "white", ...). False when not a colour.
bool ParseColor(const std::string& text, Color& out);

}  // namespace engine::render
