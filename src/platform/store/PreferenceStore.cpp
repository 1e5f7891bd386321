#include "platform/store/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "platform/Log.h"
#include "platform/store/StoreFile.h"

namespace engine {

using store_detail::kMemory;
using store_detail::OpenFailure;
using store_detail::Opened;
using store_detail::Statements;

namespace {

// Values of the `type` column.
enum : int { kTypeInt = 0, kTypeFloat = 1, kTypeString = 2 };

// Failures tests ask for at the single write call.
struct InjectedFailures {
    int code = SQLITE_OK;
    int count = 0;
    int after = 0;
};
InjectedFailures& Injected() {
    static InjectedFailures injected;
    return injected;
}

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

// A key as it may appear in a log line: keys are outside input of any length.
std::string ShownKey(const std::string& key) { return Log::Quote(key); }

}  // namespace

void PreferenceStore::InjectWriteFailures(int sqliteCode, int count, int after) {
    Injected() = {sqliteCode, count, after};
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path) {
    Opened o = store_detail::OpenStoreFile(path, false);
    SaveProblem problem;
    bool canReopen = false;
    if (!o.db && path != kMemory) {
        const std::string why = o.error;
        switch (o.failure) {
            case OpenFailure::Busy:
                // Another process holds the file: it is not broken, so leave it where it is.
                Log::Error("Preference store \"" + path + "\" is in use (" + why + "); keeping preferences in memory only");
                problem = {SaveProblem::Kind::InUse, why};
                break;
            case OpenFailure::Corrupt: {
                const std::string aside = store_detail::MoveAside(path);
                if (!aside.empty()) {
                    Log::Warning("Preference store \"" + path + "\" cannot be used (" + why + "); moved aside to \"" +
                                 aside + "\", starting a fresh store");
                    o = store_detail::OpenStoreFile(path, false);
                }
                if (!o.db) {
                    problem = {store_detail::ProblemFor(o.code ? o.code : SQLITE_CANTOPEN, path), o.error};
                    Log::Error("Preference store \"" + path + "\" cannot be opened or created (" + o.error +
                               "); keeping preferences in memory only");
                }
                break;
            }
            case OpenFailure::NewerSchema:
            case OpenFailure::Unwritable:
            case OpenFailure::None: {
                const bool newer = o.failure == OpenFailure::NewerSchema;
                problem = {newer ? SaveProblem::Kind::NewerVersion : store_detail::ProblemFor(o.code, path), why};
                // What can be read is used; nothing is moved, nothing is written.
                o = store_detail::OpenStoreFile(path, true);
                if (o.db) {
                    Log::Error("Preference store \"" + path + "\" cannot be written (" + why +
                               (newer ? "); opened read-only and never written"
                                      : "); opened read-only, changes are kept in memory until it can be written"));
                    canReopen = !newer;
                } else {
                    Log::Error("Preference store \"" + path + "\" cannot be opened (" + why +
                               "); keeping preferences in memory only");
                    if (problem.kind == SaveProblem::Kind::ReadOnlyFile) problem.kind = SaveProblem::Kind::CannotOpen;
                }
                break;
            }
        }
    }
    if (o.db && o.wasEmpty)
        Log::Info("Preference store \"" + path + "\" was empty (its first creation was cut short); starting it afresh");
    if (o.db && o.migratedFrom >= 0)
        Log::Info("Preference store \"" + path + "\" brought up from schema " + std::to_string(o.migratedFrom) + " to " +
                  std::to_string(kSchemaVersion));

    std::string where = path;
    const bool readOnly = o.db && o.readOnly;
    if (!o.db) {
        where = kMemory;
        o = store_detail::OpenStoreFile(kMemory, false);
        if (!o.db) Log::Error("Preference store: no in-memory database either (" + o.error + "); nothing will be kept");
    }
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(o.db, std::move(where), std::move(o.stmts)));
    store->writable_ = !problem.Any() && !readOnly;
    store->canReopen_ = canReopen;
    store->problem_ = std::move(problem);
    // The store opened read-only keeps the file's name, so that the file can be named and retried.
    if (readOnly) store->path_ = path;
    return store;
}

PreferenceStore::PreferenceStore(sqlite3* db, std::string path, std::unique_ptr<Statements> statements)
    : db_(db), path_(std::move(path)), stmts_(std::move(statements)) {}

PreferenceStore::~PreferenceStore() {
    if (batchDepth_ > 0) {
        batchDepth_ = 1;
        EndBatch();
    }
    if (UnsavedChanges() > 0) Retry(true);
    if (UnsavedChanges() > 0)
        Log::Error("Preference store: " + std::to_string(UnsavedChanges()) + " changes could not be saved (" +
                   problem_.detail + ", " + path_ + ")");
    stmts_.reset();
    if (db_) sqlite3_close_v2(db_);
}

const std::string& PreferenceStore::Path() const { return path_; }

void PreferenceStore::SetProblem(SaveProblem::Kind kind, std::string detail) {
    if (kind == SaveProblem::Kind::None) warnedUnsaved_ = false;
    problem_.kind = kind;
    problem_.detail = std::move(detail);
}

namespace {

// Looks a key up; on success the statement stands on the row until the caller resets it.
bool FindRow(sqlite3* db, sqlite3_stmt* get, const std::string& key, const std::string& path) {
    if (BindText(get, 1, key) != SQLITE_OK) {
        Log::Error(std::string("Preference store: read failed: ") + sqlite3_errmsg(db) + " (" + path + ")");
        return false;
    }
    const int rc = sqlite3_step(get);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Log::Error(std::string("Preference store: read failed: ") + sqlite3_errmsg(db) + " (" + path + ")");
    return false;
}

PreferenceStore::Entry MakeEntry(const std::string& key, sqlite3_stmt* s, int typeColumn) {
    PreferenceStore::Entry e{key, PreferenceStore::Entry::Type::Int, 0, 0.0f, {}};
    switch (sqlite3_column_int(s, typeColumn)) {
        case kTypeInt: e.i = static_cast<int32_t>(sqlite3_column_int64(s, typeColumn + 1)); break;
        case kTypeFloat: e.type = PreferenceStore::Entry::Type::Float; e.f = ColumnFloat(s, typeColumn + 1); break;
        case kTypeString: e.type = PreferenceStore::Entry::Type::String; e.s = ColumnText(s, typeColumn + 1); break;
        default: e.type = static_cast<PreferenceStore::Entry::Type>(-1); break;  // not written by us
    }
    return e;
}

}  // namespace

// Reads go through a cache of the rows already read or written: the game polls a few keys every step,
// and only this store writes the file, so the cache always equals the database plus what waits to be written.
const std::optional<PreferenceStore::Entry>& PreferenceStore::Lookup(const std::string& key) const {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    std::optional<Entry> row;
    if (!pendingClear_) {
        StatementUse use(stmts_->get);
        if (FindRow(db_, stmts_->get, key, path_)) row = MakeEntry(key, stmts_->get, 0);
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

int PreferenceStore::Step(sqlite3_stmt* stmt) {
    auto& injected = Injected();
    if (injected.count != 0 && injected.after > 0) {
        --injected.after;
    } else if (injected.count != 0) {
        if (injected.count > 0) --injected.count;
        return injected.code;
    }
    return sqlite3_step(stmt);
}

namespace {
int Done(int rc) { return rc == SQLITE_DONE ? SQLITE_OK : (rc == SQLITE_OK ? SQLITE_ERROR : rc); }
}  // namespace

// One upsert or delete; outside a batch it is its own transaction, committed when the step returns.
int PreferenceStore::Apply(const std::string& key, const Change& change) {
    if (!change) {
        StatementUse use(stmts_->remove);
        const int rc = BindText(stmts_->remove, 1, key);
        return rc != SQLITE_OK ? rc : Done(Step(stmts_->remove));
    }
    sqlite3_stmt* set = stmts_->set;
    StatementUse use(set);
    int rc = BindText(set, 1, key);
    const Entry& e = *change;
    if (rc == SQLITE_OK) {
        switch (e.type) {
            case Entry::Type::Int:
                rc = sqlite3_bind_int(set, 2, kTypeInt);
                if (rc == SQLITE_OK) rc = sqlite3_bind_int(set, 3, e.i);
                break;
            case Entry::Type::Float:
                rc = sqlite3_bind_int(set, 2, kTypeFloat);
                if (rc == SQLITE_OK) rc = sqlite3_bind_double(set, 3, static_cast<double>(e.f));
                break;
            case Entry::Type::String:
                rc = sqlite3_bind_int(set, 2, kTypeString);
                if (rc == SQLITE_OK) rc = BindText(set, 3, e.s);
                break;
        }
    }
    return rc != SQLITE_OK ? rc : Done(Step(set));
}

void PreferenceStore::WriteFailed(int code, const char* operation, const std::string& key) {
    const std::string detail = db_ && (code & 0xff) == (sqlite3_errcode(db_) & 0xff) ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    const SaveProblem::Kind kind = store_detail::ProblemFor(code, path_);
    Log::Error(std::string("Preference store: ") + operation + " failed: " + detail + " (" + path_ + "); " +
               (key.empty() ? std::string("the change") : ShownKey(key)) +
               " is kept in memory and written when the store can be written again");
    SetProblem(kind, detail);
}

// Keeps a change the file does not hold yet; reads see it from now on.
void PreferenceStore::Keep(const std::string& key, Change change) {
    cache_.erase(key);
    pending_[key] = std::move(change);
}

// A write of the open batch failed: the whole batch waits, so the file keeps all of it or none.
void PreferenceStore::AbandonBatch() {
    if (batchOpen_ && db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    batchOpen_ = false;
    batchAbandoned_ = true;
    for (auto& [key, change] : batchChanges_) Keep(key, std::move(change));
    batchChanges_.clear();
}

void PreferenceStore::Record(const std::string& key, Change change, const char* operation) {
    if (!stmts_) return;
    if (!writable_ || batchAbandoned_) {
        if (!problem_.Any()) SetProblem(SaveProblem::Kind::IoError, "the store cannot be written");
        // Every such change is logged; the terminal hears of the first one, the banner tells the player.
        Log::Write(warnedUnsaved_ ? Log::Level::Info : Log::Level::Warning,
                   std::string("Preference store: ") + operation + " of " + ShownKey(key) +
                       " kept in memory only: the store cannot be written (" + problem_.detail + ")");
        warnedUnsaved_ = true;
        Keep(key, std::move(change));
        if (batchDepth_ == 0) Retry();
        return;
    }
    if (batchDepth_ == 0) {
        int moved = 0;
        // SQLite keeps writing into a file that was deleted or replaced under it and reports success, yet none
        // of it would be there on the next launch. One stat per write finds that out.
        if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved) {
            Log::Error(std::string("Preference store: ") + operation +
                       " failed: the file was removed or replaced while open, this change will not be kept (" + path_ + ")");
            SetProblem(SaveProblem::Kind::FileMoved, "the file was removed or replaced while open");
        }
    }
    const int rc = Apply(key, change);
    if (rc != SQLITE_OK) {
        WriteFailed(rc, operation, key);
        if (batchDepth_ > 0) AbandonBatch();
        Keep(key, std::move(change));
        return;
    }
    pending_.erase(key);
    cache_.erase(key);
    if (batchDepth_ > 0) batchChanges_[key] = std::move(change);
    else if (!pending_.empty() || pendingClear_) Retry();
}

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
    Record(key, Entry{key, Entry::Type::Int, value, 0.0f, {}}, "write");
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    Record(key, Entry{key, Entry::Type::Float, 0, value, {}}, "write");
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Record(key, Entry{key, Entry::Type::String, 0, 0.0f, value}, "write");
}

void PreferenceStore::DeleteKey(const std::string& key) { Record(key, std::nullopt, "delete"); }

void PreferenceStore::DeleteAll() {
    if (!stmts_) return;
    int rc = SQLITE_READONLY;
    if (writable_ && !batchAbandoned_) {
        int moved = 0;
        if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved) {
            Log::Error("Preference store: delete all failed: the file was removed or replaced while open, this change "
                       "will not be kept (" + path_ + ")");
            SetProblem(SaveProblem::Kind::FileMoved, "the file was removed or replaced while open");
        }
        StatementUse use(stmts_->removeAll);
        rc = Done(Step(stmts_->removeAll));
        if (rc != SQLITE_OK) {
            WriteFailed(rc, "delete all", "");
            if (batchDepth_ > 0) AbandonBatch();
        }
    } else {
        Log::Warning("Preference store: delete all kept in memory only: the store cannot be written (" +
                     problem_.detail + ")");
    }
    cache_.clear();
    pending_.clear();
    batchChanges_.clear();
    pendingClear_ = rc != SQLITE_OK;
}

void PreferenceStore::BeginBatch() {
    if (batchDepth_++ > 0 || !stmts_) return;
    batchAbandoned_ = false;
    batchChanges_.clear();
    if (!writable_) {
        batchAbandoned_ = true;
        return;
    }
    StatementUse use(stmts_->begin);
    const int rc = Done(Step(stmts_->begin));
    batchOpen_ = rc == SQLITE_OK;
    if (rc != SQLITE_OK) {
        WriteFailed(rc, "begin", "");
        batchAbandoned_ = true;
    }
}

void PreferenceStore::EndBatch() {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ > 0 || !stmts_) return;
    if (batchOpen_) {
        int rc;
        {
            StatementUse use(stmts_->commit);
            rc = Done(Step(stmts_->commit));
        }
        if (rc != SQLITE_OK) {
            WriteFailed(rc, "commit", "");
            AbandonBatch();
        }
    }
    batchOpen_ = false;
    batchAbandoned_ = false;
    batchChanges_.clear();
    if (UnsavedChanges() > 0) Retry();
}

// Writes every waiting change in one transaction: the file takes all of them or none.
bool PreferenceStore::Flush() {
    const bool reopened = !writable_ && canReopen_ && Reopen();
    if (!writable_) return false;
    if (UnsavedChanges() == 0) return true;
    int rc;
    {
        StatementUse use(stmts_->begin);
        rc = Done(Step(stmts_->begin));
    }
    if (rc == SQLITE_OK && pendingClear_) {
        StatementUse use(stmts_->removeAll);
        rc = Done(Step(stmts_->removeAll));
    }
    for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) rc = Apply(it->first, it->second);
    if (rc == SQLITE_OK) {
        StatementUse use(stmts_->commit);
        rc = Done(Step(stmts_->commit));
    }
    if (rc != SQLITE_OK) {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        // SQLite may open a file it cannot write without saying so; the first write tells.
        if (reopened && (rc & 0xff) == SQLITE_READONLY) {
            writable_ = false;
            canReopen_ = true;
        }
        const SaveProblem::Kind kind = store_detail::ProblemFor(rc, path_);
        // Said once per kind of trouble; the banner keeps telling the player meanwhile.
        if (kind != problem_.kind) {
            Log::Error("Preference store: still cannot write (" + std::string(sqlite3_errstr(rc)) + ", " + path_ + ")");
            SetProblem(kind, sqlite3_errstr(rc));
        }
        return false;
    }
    if (reopened) Log::Info("Preference store \"" + path_ + "\" can be written again");
    Log::Info("Preference store: writing again; " + std::to_string(UnsavedChanges()) +
              " changes kept in memory are saved (" + path_ + ")");
    for (auto& [key, change] : pending_) cache_[key] = std::move(change);
    pending_.clear();
    pendingClear_ = false;
    return true;
}

// A file opened read-only because it could not be written: opened again for writing once it can be.
bool PreferenceStore::Reopen() {
    // The read-only connection goes first: SQLite shares its read-only view of the log's shared memory with
    // any other connection to the file in this process, which could then never write.
    stmts_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    Opened o = store_detail::OpenStoreFile(path_, false);
    if (o.db) {
        db_ = o.db;
        stmts_ = std::move(o.stmts);
        writable_ = true;
        canReopen_ = false;
        return true;
    }
    const SaveProblem::Kind kind = o.failure == OpenFailure::NewerSchema ? SaveProblem::Kind::NewerVersion
                                                                         : store_detail::ProblemFor(o.code, path_);
    if (o.failure == OpenFailure::NewerSchema) canReopen_ = false;
    if (kind != problem_.kind || o.error != problem_.detail) {
        Log::Warning("Preference store \"" + path_ + "\" still cannot be written (" + o.error + ")");
        SetProblem(kind, o.error);
    }
    Opened back = store_detail::OpenStoreFile(path_, true);
    if (!back.db) {
        // The file went away altogether: what was read stays in the cache, the rest reads as absent.
        Log::Error("Preference store \"" + path_ + "\" cannot be read any more (" + back.error + ")");
        back = store_detail::OpenStoreFile(kMemory, false);
        canReopen_ = false;
    }
    db_ = back.db;
    stmts_ = std::move(back.stmts);
    return false;
}

void PreferenceStore::Retry(bool now) {
    if (batchDepth_ > 0 || !stmts_) return;
    const bool waiting = UnsavedChanges() > 0 || (!writable_ && canReopen_);
    if (!waiting) {
        if (problem_.Any() && writable_ && problem_.kind != SaveProblem::Kind::FileMoved) SetProblem(SaveProblem::Kind::None, "");
        return;
    }
    const auto clock = std::chrono::steady_clock::now();
    if (!now && clock - lastRetry_ < std::chrono::seconds(1)) return;
    lastRetry_ = clock;
    if (Flush() && problem_.kind != SaveProblem::Kind::FileMoved) SetProblem(SaveProblem::Kind::None, "");
}

std::vector<PreferenceStore::Entry> PreferenceStore::All() const {
    std::vector<Entry> entries;
    if (!stmts_) return entries;
    if (!pendingClear_) {
        sqlite3_stmt* s = stmts_->all;
        StatementUse use(s);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            Entry e = MakeEntry(ColumnText(s, 0), s, 1);
            if (static_cast<int>(e.type) < 0) continue;  // not written by us; nothing sensible to show
            if (pending_.count(e.key)) continue;
            entries.push_back(std::move(e));
        }
        if (rc != SQLITE_DONE)
            Log::Error(std::string("Preference store: listing failed: ") + sqlite3_errmsg(db_) + " (" + path_ + ")");
    }
    if (!pending_.empty()) {
        for (const auto& [key, change] : pending_)
            if (change) entries.push_back(*change);
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    }
    return entries;
}

}  // namespace engine
