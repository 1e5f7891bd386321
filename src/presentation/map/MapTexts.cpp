/*
 * Serves the map screen's texts from one table, created on the first lookup.
 */
#include "presentation/map/MapTexts.h"

#include "platform/TextTable.h"

namespace {
engine::TextTable& Table() {
    static engine::TextTable table(MapTexts::CONFIG_PATH, "Map text");
    return table;
}
}  // namespace

std::string MapTexts::Get(const std::string& key) { return Table().Get(key); }
