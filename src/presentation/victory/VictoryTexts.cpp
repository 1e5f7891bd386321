/*
 * Looks up the victory screen's words in one table, created on first use and shared by Get and
 * Reset.
 */
#include "presentation/victory/VictoryTexts.h"

#include "platform/TextTable.h"

namespace {
engine::TextTable& Table() {
    static engine::TextTable table(VictoryTexts::CONFIG_PATH, "Victory text");
    return table;
}
}  // namespace

std::string VictoryTexts::Get(const std::string& key) { return Table().Get(key); }

void VictoryTexts::Reset() { Table().Reset(); }
