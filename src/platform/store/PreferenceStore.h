#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

namespace store_detail {
struct Statements;  // the prepared statements, kept for the life of the store
}

// The persistent key-value store: 32-bit integers, floats and texts under text keys, one SQLite file.
// Every Set is its own transaction and is committed when the call returns, so a killed process keeps it.
// Keys and texts are arbitrary bytes (NUL bytes and invalid UTF-8 included).
// Run-time SQLite failures (disk full, file removed) are logged; getters then answer their default.
class PreferenceStore {
public:
    // Opens or creates the store at `path` (":memory:" gives an in-memory store). A file that cannot be
    // opened, is not a database or is corrupt is moved aside to "<path>.corrupt-<unix time>" with a log line
    // and a fresh store is created in its place. Never returns null; if even the fresh file fails the store
    // lives in memory (Path() is then ":memory:").
    static std::unique_ptr<PreferenceStore> Open(const std::string& path);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key stored with another type reads as the default.
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    // A key holds one value; setting it with another type replaces the old value and its type.
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes between BeginBatch and the matching EndBatch are committed together (a killed process keeps all
    // of them or none). Batches nest; only the outermost one commits.
    void BeginBatch();
    void EndBatch();

    // Every entry, sorted by key (byte order), for dumps.
    struct Entry {
        std::string key;
        enum class Type { Int, Float, String } type;
        int32_t i;
        float f;
        std::string s;
    };
    std::vector<Entry> All() const;

    // The file the store lives in, or ":memory:".
    const std::string& Path() const;

private:
    using Statements = store_detail::Statements;
    PreferenceStore(sqlite3* db, std::string path, std::unique_ptr<Statements> statements);

    const std::optional<Entry>& Lookup(const std::string& key) const;

    sqlite3* db_ = nullptr;  // null only if not even an in-memory database could be made
    mutable std::unordered_map<std::string, std::optional<Entry>> cache_;  // rows read or written (absent = none)
    std::string path_;
    std::unique_ptr<Statements> stmts_;
    int batchDepth_ = 0;
};

}  // namespace engine
