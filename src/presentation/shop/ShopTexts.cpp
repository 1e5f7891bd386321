/*
 * Looks up shop words in one table, created on the first Get and shared after.
 */
#include "presentation/shop/ShopTexts.h"

#include "platform/TextTable.h"

namespace {
engine::TextTable& Table() {
    static engine::TextTable table(ShopTexts::CONFIG_PATH, "Shop text");
    return table;
}
}  // namespace

std::string ShopTexts::Get(const std::string& key) { return Table().Get(key); }
