#pragma once
#include <memory>
#include <string>

#include "platform/store/SaveProblem.h"

struct sqlite3;
struct sqlite3_stmt;

// Opening the preference store's SQLite file: the checks that tell a broken file (moved aside) from one
// that merely cannot be written (kept and opened read-only), and the schema version.
namespace engine::store_detail {

inline constexpr const char* kMemory = ":memory:";

struct Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* all = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;

    ~Statements();
    int Prepare(sqlite3* db);  // SQLITE_OK or the first error
};

// What stands in the way of using a file.
enum class OpenFailure { None, Corrupt, Busy, Unwritable, NewerSchema };

struct Opened {
    sqlite3* db = nullptr;
    std::unique_ptr<Statements> stmts;
    int code = 0;  // SQLITE_OK
    OpenFailure failure = OpenFailure::None;
    std::string error;
    bool readOnly = false;
    bool wasEmpty = false;  // the file existed with no bytes: its creation was cut short
    int migratedFrom = -1;  // the schema version brought up to date, or -1
};

// Opens `path` for reading and writing (creating it), or only for reading; a read-only open never writes.
Opened OpenStoreFile(const std::string& path, bool readOnly);
// Moves the file and its companions aside; returns the new name, or "" when nothing was there to move.
std::string MoveAside(const std::string& path);
// The kind of problem behind a failed open or write, given its SQLite result code.
SaveProblem::Kind ProblemFor(int code, const std::string& path);

}  // namespace engine::store_detail
