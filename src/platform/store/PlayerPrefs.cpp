/*
 * Forwards each static call to one shared PreferenceStore, created in memory on first use if none
 * was installed.
 */
#include "platform/store/PlayerPrefs.h"

#include <utility>

namespace engine {

namespace {
// A local static is built on first call, so other static initialisers can use it early.
std::unique_ptr<PreferenceStore>& Current() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}
}  // namespace

// The old store is destroyed here, so no reference from Store() and no live Batch may span this
// call.
void PlayerPrefs::Use(std::unique_ptr<PreferenceStore> store) { Current() = std::move(store); }

PreferenceStore& PlayerPrefs::Store() {
    auto& store = Current();
    // Open returns an object even when no database could be opened, so the dereference below
    // holds.
    if (!store) store = PreferenceStore::Open(":memory:");
    return *store;
}

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) { return Store().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int32_t value) { Store().SetInt(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }

}  // namespace engine
