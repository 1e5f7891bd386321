/*
 * Loads the table on first use into a function-local static, which later lookups share until Reset
 * clears it.
 */
#include "meta/generals/GeneralSelectionTexts.h"

#include "platform/TextTable.h"

namespace {
engine::TextTable& Table() {
    static engine::TextTable table(GeneralSelectionTexts::CONFIG_PATH, "General selection text");
    return table;
}
}  // namespace

std::string GeneralSelectionTexts::Get(const std::string& key) { return Table().Get(key); }

void GeneralSelectionTexts::Reset() { Table().Reset(); }
