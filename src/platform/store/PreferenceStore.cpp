#include "platform/store/PreferenceStore.h"

#include <sqlite3.h>

#include <optional>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/Log.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebStore.h"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMemory = ":memory:";

// Values of the `type` column.
enum : int { kTypeInt = 0, kTypeFloat = 1, kTypeString = 2 };

// Files SQLite keeps next to the database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Leaves a statement ready for its next use and drops pointers to the caller's strings.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* stmt_;
};

// Texts are bound with their length, so NUL bytes and arbitrary bytes pass through unchanged.
int BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    // Read as blob: the bytes exactly as stored, no text conversion.
    const void* data = sqlite3_column_blob(stmt, column);
    const int size = sqlite3_column_bytes(stmt, column);
    if (!data || size <= 0) return {};
    return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

float ColumnFloat(sqlite3_stmt* stmt, int column) {
    // SQLite stores a NaN as NULL.
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(sqlite3_column_double(stmt, column));
}

void LogFailure(sqlite3* db, const char* operation, const std::string& path) {
    Log::Error(std::string("Preference store: ") + operation + " failed: " + sqlite3_errmsg(db) + " (" + path + ")");
}

// SQLite keeps writing into a file that was deleted or replaced under it and reports success, yet none
// of it would be there on the next launch. One stat per write finds that out.
void CheckFileStillThere(sqlite3* db, const char* operation, const std::string& path) {
    int moved = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved)
        Log::Error(std::string("Preference store: ") + operation +
                   " failed: the file was removed or replaced while open, this change will not be kept (" + path + ")");
}

}  // namespace

namespace store_detail {

struct Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* all = nullptr;

    ~Statements() {
        for (sqlite3_stmt* s : {get, has, set, remove, removeAll, all}) sqlite3_finalize(s);
    }

    // Returns SQLITE_OK or the first error.
    int Prepare(sqlite3* db) {
        const std::pair<sqlite3_stmt**, const char*> sql[] = {
            {&get, "SELECT type, value FROM prefs WHERE key = ?1"},
            {&has, "SELECT 1 FROM prefs WHERE key = ?1"},
            {&set, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
            {&remove, "DELETE FROM prefs WHERE key = ?1"},
            {&removeAll, "DELETE FROM prefs"},
            {&all, "SELECT key, type, value FROM prefs ORDER BY key"},
        };
        for (const auto& [target, text] : sql) {
            const int rc = sqlite3_prepare_v3(db, text, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr);
            if (rc != SQLITE_OK) return rc;
        }
        return SQLITE_OK;
    }
};

}  // namespace store_detail

using store_detail::Statements;

namespace {

struct Opened {
    sqlite3* db = nullptr;
    std::unique_ptr<Statements> stmts;
    int code = SQLITE_OK;
    std::string error;
};

// Runs a statement that may return rows and gives the first column of the first row.
int QueryText(sqlite3* db, const char* sql, std::string* firstRow, int* rowCount) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    int rows = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (rows++ == 0 && firstRow) *firstRow = ColumnText(stmt, 0);
    }
    sqlite3_finalize(stmt);
    if (rowCount) *rowCount = rows;
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Opened Fail(Opened opened, int code, std::string error) {
    opened.stmts.reset();
    if (opened.db) sqlite3_close_v2(opened.db);
    opened.db = nullptr;
    opened.code = code;
    opened.error = std::move(error);
    return opened;
}

Opened FailWithDb(Opened opened, int code) {
    std::string error = opened.db ? sqlite3_errmsg(opened.db) : sqlite3_errstr(code);
    return Fail(std::move(opened), code, std::move(error));
}

Opened TryOpen(const std::string& path) {
    Opened o;
    const bool memory = path == kMemory;
    if (!memory) {
        std::error_code ec;
        const fs::file_status status = fs::status(path, ec);
        if (fs::exists(status)) {
            if (fs::is_directory(status)) return Fail(std::move(o), SQLITE_CANTOPEN, "a directory is in the way");
            if (!fs::is_regular_file(status)) return Fail(std::move(o), SQLITE_CANTOPEN, "not a regular file");
            // SQLite would take an empty file as a new database, but ours always has its header written
            // before the first value, so an empty one is a store that lost its contents.
            if (fs::file_size(path, ec) == 0 && !ec) return Fail(std::move(o), SQLITE_CORRUPT, "the file is empty");
        }
    }

    int rc = sqlite3_open_v2(path.c_str(), &o.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return FailWithDb(std::move(o), rc);
    sqlite3_extended_result_codes(o.db, 1);
#ifdef __EMSCRIPTEN__
    web::SyncAfterCommits(o.db);  // the browser keeps the file only once it is flushed
#endif
    sqlite3_busy_timeout(o.db, 1000);

    std::string check;
    int rows = 0;
    rc = QueryText(o.db, "PRAGMA quick_check", &check, &rows);
    if (rc != SQLITE_OK) return FailWithDb(std::move(o), rc);
    if (rows != 1 || check != "ok") return Fail(std::move(o), SQLITE_CORRUPT, "integrity check: " + check);
    if (!memory && sqlite3_db_readonly(o.db, "main") == 1)
        return Fail(std::move(o), SQLITE_READONLY, "the file is read-only");

    // WAL: a commit is one append to the log, and a commit that returned is in the kernel's hands, so it
    // survives the process being killed. NORMAL skips the fsync per commit (a power cut may drop the last
    // few writes but never corrupts the file); FULL adds an fsync to every write, several times its cost.
    std::string mode;
    rc = QueryText(o.db, "PRAGMA journal_mode=WAL", &mode, nullptr);
    if (rc != SQLITE_OK) return FailWithDb(std::move(o), rc);
    if (!memory && mode != "wal") Log::Warning("Preference store: journal mode is \"" + mode + "\", not WAL (" + path + ")");
    rc = QueryText(o.db, "PRAGMA synchronous=NORMAL", nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = QueryText(o.db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                       nullptr, nullptr);
    if (rc != SQLITE_OK) return FailWithDb(std::move(o), rc);

    o.stmts = std::make_unique<Statements>();
    rc = o.stmts->Prepare(o.db);
    if (rc != SQLITE_OK) return FailWithDb(std::move(o), rc);
    return o;
}

bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Moves the file and its companions aside; returns the new name, or "" when nothing was there to move.
std::string MoveAside(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return {};
    const std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = base;
    // Two failures within one second must not overwrite the first one's evidence.
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("Preference store: cannot move \"" + path + "\" aside: " + ec.message());
        return {};
    }
    for (const char* suffix : kCompanions) {
        const std::string companion = path + suffix;
        if (!fs::exists(fs::symlink_status(companion, ec))) continue;
        fs::rename(companion, aside + suffix, ec);
        // A stale log must never be replayed into the fresh file.
        if (ec) fs::remove_all(companion, ec);
    }
    return aside;
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path) {
    Opened o = TryOpen(path);
    if (!o.db && path != kMemory) {
        if (IsBusy(o.code)) {
            // Another process holds the file: it is not broken, so leave it where it is.
            Log::Error("Preference store \"" + path + "\" is in use (" + o.error + "); keeping preferences in memory only");
        } else {
            const std::string aside = MoveAside(path);
            if (!aside.empty()) {
                Log::Warning("Preference store \"" + path + "\" cannot be used (" + o.error + "); moved aside to \"" +
                             aside + "\", starting a fresh store");
                o = TryOpen(path);
            }
            if (!o.db)
                Log::Error("Preference store \"" + path + "\" cannot be opened or created (" + o.error +
                           "); keeping preferences in memory only");
        }
    }
    std::string where = path;
    if (!o.db) {
        where = kMemory;
        o = TryOpen(kMemory);
        if (!o.db) Log::Error("Preference store: no in-memory database either (" + o.error + "); nothing will be kept");
    }
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(o.db, std::move(where), std::move(o.stmts)));
}

PreferenceStore::PreferenceStore(sqlite3* db, std::string path, std::unique_ptr<Statements> statements)
    : db_(db), path_(std::move(path)), stmts_(std::move(statements)) {}

PreferenceStore::~PreferenceStore() {
    stmts_.reset();
    if (db_) sqlite3_close_v2(db_);
}

const std::string& PreferenceStore::Path() const { return path_; }

namespace {

// Looks a key up; on success the statement stands on the row until the caller resets it.
bool FindRow(sqlite3* db, sqlite3_stmt* get, const std::string& key, const std::string& path) {
    if (BindText(get, 1, key) != SQLITE_OK) {
        LogFailure(db, "read", path);
        return false;
    }
    const int rc = sqlite3_step(get);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) LogFailure(db, "read", path);
    return false;
}

}  // namespace

// Reads go through a cache of the rows already read or written: the game polls a few keys every step,
// and only this store writes the file, so the cache always equals the database.
const std::optional<PreferenceStore::Entry>& PreferenceStore::Lookup(const std::string& key) const {
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    std::optional<Entry> row;
    {
        StatementUse use(stmts_->get);
        if (FindRow(db_, stmts_->get, key, path_)) {
            Entry e{key, Entry::Type::Int, 0, 0.0f, {}};
            switch (sqlite3_column_int(stmts_->get, 0)) {
                case kTypeInt: e.type = Entry::Type::Int; e.i = static_cast<int32_t>(sqlite3_column_int64(stmts_->get, 1)); break;
                case kTypeFloat: e.type = Entry::Type::Float; e.f = ColumnFloat(stmts_->get, 1); break;
                case kTypeString: e.type = Entry::Type::String; e.s = ColumnText(stmts_->get, 1); break;
                default: e.type = static_cast<Entry::Type>(-1); break;
            }
            row = std::move(e);
        }
    }
    if (cache_.size() > 4096) cache_.clear();  // a bound for stores with very many keys
    return cache_[key] = std::move(row);
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t defaultValue) const {
    if (!stmts_) return defaultValue;
    const auto& e = Lookup(key);
    return e && e->type == Entry::Type::Int ? e->i : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    if (!stmts_) return defaultValue;
    const auto& e = Lookup(key);
    return e && e->type == Entry::Type::Float ? e->f : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    if (!stmts_) return defaultValue;
    const auto& e = Lookup(key);
    return e && e->type == Entry::Type::String ? e->s : defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    if (!stmts_) return false;
    return Lookup(key).has_value();
}

namespace {

// One upsert, one transaction: committed when sqlite3_step returns DONE.
template <typename BindValue>
void Upsert(sqlite3* db, sqlite3_stmt* set, const std::string& key, int type, const std::string& path,
            BindValue bindValue) {
    CheckFileStillThere(db, "write", path);
    StatementUse use(set);
    if (BindText(set, 1, key) != SQLITE_OK || sqlite3_bind_int(set, 2, type) != SQLITE_OK ||
        bindValue(set) != SQLITE_OK || sqlite3_step(set) != SQLITE_DONE)
        LogFailure(db, "write", path);
}

}  // namespace

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
    if (!stmts_) return;
    Upsert(db_, stmts_->set, key, kTypeInt, path_, [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value); });
    cache_.erase(key);
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    if (!stmts_) return;
    Upsert(db_, stmts_->set, key, kTypeFloat, path_,
           [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 3, static_cast<double>(value)); });
    cache_.erase(key);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    if (!stmts_) return;
    Upsert(db_, stmts_->set, key, kTypeString, path_, [&value](sqlite3_stmt* s) { return BindText(s, 3, value); });
    cache_.erase(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (!stmts_) return;
    CheckFileStillThere(db_, "delete", path_);
    StatementUse use(stmts_->remove);
    if (BindText(stmts_->remove, 1, key) != SQLITE_OK || sqlite3_step(stmts_->remove) != SQLITE_DONE)
        LogFailure(db_, "delete", path_);
    cache_.erase(key);
}

void PreferenceStore::DeleteAll() {
    if (!stmts_) return;
    CheckFileStillThere(db_, "delete all", path_);
    StatementUse use(stmts_->removeAll);
    if (sqlite3_step(stmts_->removeAll) != SQLITE_DONE) LogFailure(db_, "delete all", path_);
    cache_.clear();
}

void PreferenceStore::BeginBatch() {
    if (batchDepth_++ > 0 || !db_) return;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) LogFailure(db_, "begin", path_);
}

void PreferenceStore::EndBatch() {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ > 0 || !db_) return;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) LogFailure(db_, "commit", path_);
}

std::vector<PreferenceStore::Entry> PreferenceStore::All() const {
    std::vector<Entry> entries;
    if (!stmts_) return entries;
    sqlite3_stmt* s = stmts_->all;
    StatementUse use(s);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        Entry e{ColumnText(s, 0), Entry::Type::Int, 0, 0.0f, {}};
        switch (sqlite3_column_int(s, 1)) {
            case kTypeInt: e.i = static_cast<int32_t>(sqlite3_column_int64(s, 2)); break;
            case kTypeFloat: e.type = Entry::Type::Float; e.f = ColumnFloat(s, 2); break;
            case kTypeString: e.type = Entry::Type::String; e.s = ColumnText(s, 2); break;
            default: continue;  // not written by us; nothing sensible to show
        }
        entries.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE) LogFailure(db_, "listing", path_);
    return entries;
}

}  // namespace engine
