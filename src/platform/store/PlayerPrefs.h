#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/store/PreferenceStore.h"

namespace engine {

// The process-wide preference store the game talks to. The app installs the file store at start-up;
// until then (and in tests that install nothing) an in-memory store stands in.
class PlayerPrefs {
public:
    // Replaces the store; null drops it, and the next use makes a fresh in-memory one.
    static void Use(std::unique_ptr<PreferenceStore> store);
    static PreferenceStore& Store();

    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetInt(const std::string& key, int32_t value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Every write made while one lives is committed together when the outermost one ends.
    class Batch {
    public:
        Batch() : store_(&Store()) { store_->BeginBatch(); }
        ~Batch() { store_->EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PreferenceStore* store_;
    };
};

}  // namespace engine
