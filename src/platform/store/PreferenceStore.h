#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

#include "platform/store/SaveProblem.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

namespace store_detail {
struct Statements;  // the prepared statements, kept for the life of the store
}

// The persistent key-value store: 32-bit integers, floats and texts under text keys, one SQLite file.
// Every Set is its own transaction and is committed when the call returns, so a killed process keeps it.
// Keys and texts are arbitrary bytes (NUL bytes and invalid UTF-8 included).
// A change the file does not take (full disk, read-only file, I/O error) is logged, kept in memory so the
// game goes on with it, reported through Problem() and written again later; getters never fail.
class PreferenceStore {
public:
    // The layout this build writes (PRAGMA user_version). Older files are brought up to it when opened;
    // a newer one is opened read-only and never written.
    static constexpr int kSchemaVersion = 1;

    // Opens or creates the store at `path` (":memory:" gives an in-memory store). Only a file that is not a
    // database or fails SQLite's integrity check is moved aside, to "<path>.corrupt-<unix time>", with a log
    // line and a fresh store in its place. A file that cannot be written is opened read-only; one that cannot
    // be read either leaves the store in memory (Path() is then ":memory:"). Never returns null.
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

    // Why changes are not reaching the file right now; kind None while they are.
    const SaveProblem& Problem() const { return problem_; }
    // Changes made that the file does not hold yet.
    size_t UnsavedChanges() const { return pending_.size() + (pendingClear_ ? 1 : 0); }
    // Tries again to write what is waiting (reopening a read-only file for writing first); at most once
    // per second unless `now` is set. Cheap when nothing waits.
    void Retry(bool now = false);

    // Tests: after `after` more steps, the next `count` steps at the store's single write call fail with
    // this SQLite result code (count -1: every one until called again with 0).
    static void InjectWriteFailures(int sqliteCode, int count, int after = 0);

private:
    using Statements = store_detail::Statements;
    using Change = std::optional<Entry>;  // absent: the key is deleted
    PreferenceStore(sqlite3* db, std::string path, std::unique_ptr<Statements> statements);

    const std::optional<Entry>& Lookup(const std::string& key) const;
    // The one place where the file is changed.
    int Step(sqlite3_stmt* stmt);
    int Apply(const std::string& key, const Change& change);
    void Record(const std::string& key, Change change, const char* operation);
    void Keep(const std::string& key, Change change);
    void AbandonBatch();
    void WriteFailed(int code, const char* operation, const std::string& key);
    bool Flush();
    bool Reopen();
    void SetProblem(SaveProblem::Kind kind, std::string detail);

    sqlite3* db_ = nullptr;  // null only if not even an in-memory database could be made
    mutable std::unordered_map<std::string, std::optional<Entry>> cache_;  // rows read or written (absent = none)
    std::string path_;
    std::unique_ptr<Statements> stmts_;
    int batchDepth_ = 0;
    bool batchOpen_ = false;       // the outermost batch's transaction is open
    bool batchAbandoned_ = false;  // a write of this batch failed: the rest waits with it
    std::map<std::string, Change> batchChanges_;  // written inside the open transaction

    bool writable_ = true;      // false: the file is open read-only (or the store fell back to memory)
    bool canReopen_ = false;    // a read-only file may become writable later
    std::map<std::string, Change> pending_;  // changes the file does not hold yet
    bool pendingClear_ = false;              // a DeleteAll the file has not seen
    SaveProblem problem_;
    bool warnedUnsaved_ = false;  // the first change kept in memory only was logged as a warning
    std::chrono::steady_clock::time_point lastRetry_{};
};

}  // namespace engine
