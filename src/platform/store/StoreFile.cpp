#include "platform/store/StoreFile.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/Log.h"
#include "platform/store/PreferenceStore.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebStore.h"
#endif

namespace engine::store_detail {

namespace fs = std::filesystem;

namespace {

// Files SQLite keeps next to the database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

// Runs a statement that may return rows and gives the first column of the first row.
int QueryText(sqlite3* db, const char* sql, std::string* firstRow, int* rowCount) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    int rows = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (rows++ == 0 && firstRow) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *firstRow = text ? reinterpret_cast<const char*>(text) : "";
        }
    }
    sqlite3_finalize(stmt);
    if (rowCount) *rowCount = rows;
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

OpenFailure FailureFor(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return OpenFailure::Corrupt;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return OpenFailure::Busy;
        case SQLITE_IOERR:
            // A file shorter than its own header says is a broken file, not a failing disk.
            return code == SQLITE_IOERR_SHORT_READ ? OpenFailure::Corrupt : OpenFailure::Unwritable;
        default: return OpenFailure::Unwritable;
    }
}

Opened Fail(Opened opened, int code, OpenFailure failure, std::string error) {
    opened.stmts.reset();
    if (opened.db) sqlite3_close_v2(opened.db);
    opened.db = nullptr;
    opened.code = code;
    opened.failure = failure;
    opened.error = std::move(error);
    return opened;
}

Opened FailWithDb(Opened opened, int code) {
    std::string error = opened.db ? sqlite3_errmsg(opened.db) : sqlite3_errstr(code);
    return Fail(std::move(opened), code, FailureFor(code), std::move(error));
}

// A path as an SQLite URI, so that read-only options can be passed.
std::string FileUri(const std::string& path, const char* options) {
    std::string uri = "file:";
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?" + options;
}

// Brings the table and the schema version up to date in one transaction, so a kill leaves either the old
// layout or the new one.
int Migrate(sqlite3* db, int from) {
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    // Schema 0 is the table alone, without a version: the layout is the same, only the mark is new.
    rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && from < PreferenceStore::kSchemaVersion) {
        const std::string mark = "PRAGMA user_version = " + std::to_string(PreferenceStore::kSchemaVersion);
        rc = sqlite3_exec(db, mark.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

bool HasTable(sqlite3* db) {
    int rows = 0;
    return QueryText(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", nullptr, &rows) ==
               SQLITE_OK &&
           rows > 0;
}

// SQLite makes the log and its shared memory with the database file's permissions, so a reader of a
// read-only file leaves read-only companions behind; once the file itself can be written, they follow it.
void MatchCompanions(const std::string& path) {
    struct stat main {};
    if (access(path.c_str(), W_OK) != 0 || stat(path.c_str(), &main) != 0) return;
    for (const char* suffix : kCompanions) {
        const std::string companion = path + suffix;
        struct stat st {};
        if (stat(companion.c_str(), &st) == 0 && access(companion.c_str(), W_OK) != 0 && st.st_uid == geteuid())
            chmod(companion.c_str(), main.st_mode & 07777);
    }
}

Opened OpenOnce(const std::string& path, bool readOnly, const char* uriOptions) {
    Opened o;
    o.readOnly = readOnly;
    const bool memory = path == kMemory;
    if (!memory) {
        std::error_code ec;
        const fs::file_status status = fs::status(path, ec);
        if (fs::exists(status)) {
            if (fs::is_directory(status))
                return Fail(std::move(o), SQLITE_CANTOPEN, OpenFailure::Corrupt, "a directory is in the way");
            if (!fs::is_regular_file(status))
                return Fail(std::move(o), SQLITE_CANTOPEN, OpenFailure::Corrupt, "not a regular file");
            // SQLite writes the header with the first table, so an empty file is a store whose very first
            // creation was cut short: it holds nothing, and it is not broken.
            o.wasEmpty = fs::file_size(path, ec) == 0 && !ec;
        }
    }

    if (!memory && !readOnly) MatchCompanions(path);
    int rc = readOnly ? sqlite3_open_v2(FileUri(path, uriOptions).c_str(), &o.db,
                                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                      : sqlite3_open_v2(path.c_str(), &o.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return FailWithDb(std::move(o), rc);
    sqlite3_extended_result_codes(o.db, 1);
#ifdef __EMSCRIPTEN__
    if (!readOnly) web::SyncAfterCommits(o.db);  // the browser keeps the file only once it is flushed
#endif
    sqlite3_busy_timeout(o.db, 1000);

    std::string check;
    int rows = 0;
    rc = QueryText(o.db, "PRAGMA quick_check", &check, &rows);
    if (rc != SQLITE_OK) return FailWithDb(std::move(o), rc);
    if (rows != 1 || check != "ok")
        return Fail(std::move(o), SQLITE_CORRUPT, OpenFailure::Corrupt, "integrity check: " + check);
    if (!memory && !readOnly && sqlite3_db_readonly(o.db, "main") == 1)
        return Fail(std::move(o), SQLITE_READONLY, OpenFailure::Unwritable, "the file is read-only");

    std::string version;
    rc = QueryText(o.db, "PRAGMA user_version", &version, nullptr);
    if (rc != SQLITE_OK) return FailWithDb(std::move(o), rc);
    const int schema = std::atoi(version.c_str());
    if (schema > PreferenceStore::kSchemaVersion && !readOnly)
        return Fail(std::move(o), SQLITE_READONLY, OpenFailure::NewerSchema,
                    "written with schema " + std::to_string(schema) + ", this version knows up to " +
                        std::to_string(PreferenceStore::kSchemaVersion));

    if (!readOnly) {
        // WAL: a commit is one append to the log, and a commit that returned is in the kernel's hands, so it
        // survives the process being killed. NORMAL skips the fsync per commit (a power cut may drop the last
        // few writes but never corrupts the file); FULL adds an fsync to every write, several times its cost.
        std::string mode;
        rc = QueryText(o.db, "PRAGMA journal_mode=WAL", &mode, nullptr);
        if (rc != SQLITE_OK) return FailWithDb(std::move(o), rc);
        if (!memory && mode != "wal")
            Log::Warning("Preference store: journal mode is \"" + mode + "\", not WAL (" + path + ")");
        rc = QueryText(o.db, "PRAGMA synchronous=NORMAL", nullptr, nullptr);
        if (rc != SQLITE_OK) return FailWithDb(std::move(o), rc);
        if (schema < PreferenceStore::kSchemaVersion || !HasTable(o.db)) {
            if (schema < PreferenceStore::kSchemaVersion && HasTable(o.db)) o.migratedFrom = schema;
            rc = Migrate(o.db, schema);
            if (rc != SQLITE_OK) return FailWithDb(std::move(o), rc);
        }
    } else if (!HasTable(o.db)) {
        return Fail(std::move(o), SQLITE_READONLY, OpenFailure::Unwritable, "the file holds no store yet");
    }

    o.stmts = std::make_unique<Statements>();
    rc = o.stmts->Prepare(o.db);
    if (rc != SQLITE_OK) return FailWithDb(std::move(o), rc);
    return o;
}

}  // namespace

Statements::~Statements() {
    for (sqlite3_stmt* s : {get, has, set, remove, removeAll, all, begin, commit}) sqlite3_finalize(s);
}

int Statements::Prepare(sqlite3* db) {
    const std::pair<sqlite3_stmt**, const char*> sql[] = {
        {&get, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&has, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&set, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&remove, "DELETE FROM prefs WHERE key = ?1"},
        {&removeAll, "DELETE FROM prefs"},
        {&all, "SELECT key, type, value FROM prefs ORDER BY key"},
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
    };
    for (const auto& [target, text] : sql) {
        const int rc = sqlite3_prepare_v3(db, text, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

Opened OpenStoreFile(const std::string& path, bool readOnly) {
    Opened o = OpenOnce(path, readOnly, "mode=ro");
    // In a folder that cannot be written SQLite cannot make the shared-memory file a WAL reader needs; the
    // file can still be read as it stands on disk.
    if (readOnly && !o.db && path != kMemory && (o.code & 0xff) != SQLITE_CORRUPT && (o.code & 0xff) != SQLITE_NOTADB &&
        o.failure != OpenFailure::Corrupt) {
        Opened again = OpenOnce(path, true, "immutable=1");
        if (again.db) return again;
    }
    return o;
}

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

SaveProblem::Kind ProblemFor(int code, const std::string& path) {
    switch (code & 0xff) {
        case SQLITE_FULL: return SaveProblem::Kind::DiskFull;
        case SQLITE_IOERR: return SaveProblem::Kind::IoError;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return SaveProblem::Kind::InUse;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH: {
            if (path == kMemory) return SaveProblem::Kind::CannotOpen;
            const fs::path folder = fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
            std::error_code ec;
            if (fs::exists(path, ec) && access(path.c_str(), W_OK) != 0) return SaveProblem::Kind::ReadOnlyFile;
            if (fs::is_directory(folder, ec) && access(folder.c_str(), W_OK) != 0) return SaveProblem::Kind::ReadOnlyFolder;
            return (code & 0xff) == SQLITE_READONLY ? SaveProblem::Kind::ReadOnlyFile : SaveProblem::Kind::CannotOpen;
        }
        default: return SaveProblem::Kind::IoError;
    }
}

}  // namespace engine::store_detail

namespace engine {

const char* SaveProblem::TextKey(Kind kind) {
    switch (kind) {
        case Kind::None: return "";
        case Kind::DiskFull: return "save-problem.disk-full";
        case Kind::ReadOnlyFile: return "save-problem.read-only-file";
        case Kind::ReadOnlyFolder: return "save-problem.read-only-folder";
        case Kind::IoError: return "save-problem.io-error";
        case Kind::CannotOpen: return "save-problem.cannot-open";
        case Kind::InUse: return "save-problem.in-use";
        case Kind::NewerVersion: return "save-problem.newer-version";
        case Kind::FileMoved: return "save-problem.file-moved";
    }
    return "";
}

}  // namespace engine
