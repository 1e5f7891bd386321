/*
 * Keeps one shared table, created at the first lookup; Reset acts on that same table.
 */
#include "meta/menu/MenuTexts.h"

#include "platform/TextTable.h"

namespace {
engine::TextTable& Table() {
    static engine::TextTable table(MenuTexts::CONFIG_PATH, "Menu text");
    return table;
}
}  // namespace

std::string MenuTexts::Get(const std::string& key) { return Table().Get(key); }

void MenuTexts::Reset() { Table().Reset(); }
