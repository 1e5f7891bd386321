/*
 * Looks up interface wording in one shared table, which is constructed on the first Get or Reset.
 */
#include "presentation/hud/HudTexts.h"

#include "platform/TextTable.h"

namespace {
engine::TextTable& Table() {
    static engine::TextTable table(HudTexts::CONFIG_PATH, "Interface text");
    return table;
}
}  // namespace

std::string HudTexts::Get(const std::string& key) { return Table().Get(key); }

void HudTexts::Reset() { Table().Reset(); }
