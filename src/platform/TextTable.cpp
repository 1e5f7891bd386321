/*
 * Lazy lookup of texts by key: the first Get runs Load, later ones read the parsed object in
 * data_, and a key with no string value is logged and returned as its own text.
 */
#include "platform/TextTable.h"

#include <utility>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace engine {

TextTable::TextTable(std::string configPath, std::string label) : path_(std::move(configPath)), label_(std::move(label)) {}

void TextTable::Load() {
    // Set before reading, so a failed load is not tried again by every Get until Reset.
    tried_ = true;
    std::string error;
    auto j = Resources::LoadJson(path_, &error);
    if (!j || !j->is_object()) {
        Log::Error(label_ + "s not loaded (" + path_ + "): " + (error.empty() ? "not an object" : error));
        return;
    }
    for (auto it = j->begin(); it != j->end(); ++it)
        if (!it->is_string()) Log::Error(path_ + ": entry \"" + it.key() + "\" is not a text");
    data_ = std::move(*j);
}

std::string TextTable::Get(const std::string& key) {
    if (!tried_) Load();
    auto it = data_.find(key);
    if (it != data_.end() && it->is_string()) return it->get<std::string>();
    Log::Once(path_ + ":" + key, label_ + " \"" + key + "\" missing from " + path_);
    return key;
}

void TextTable::Reset() {
    tried_ = false;
    data_ = nlohmann::json::object();
}

}  // namespace engine
