#pragma once
#include <string>
#include <string_view>

namespace engine {

// The developer log: every line goes to the log file once one is set, and to stderr from the terminal level
// up (every line unless the game lowers it). Lines are cut to a bounded length.
class Log {
public:
    enum class Level { Info, Warning, Error };
    // Longest line written; the rest is cut with a note of how much was cut.
    static constexpr size_t kMaxLine = 2000;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(Level level, std::string_view line);
    // An information line the terminal always shows (the game's one start-up line).
    static void Notice(std::string_view line);

    // A value from outside shown in a log line: quoted, cut to `max` bytes, control characters and bytes
    // that are not UTF-8 written as \xNN, so that a huge or binary value cannot flood or garble the log.
    static std::string Quote(std::string_view value, size_t max = 64);
    // The same without the quotes (and with quotes inside left as they are), for a message that already
    // quotes its parts.
    static std::string Printable(std::string_view value, size_t max = 64);

    // Logs the line only the first time this key is seen in the process (missing assets and the like).
    static void Once(std::string_view key, std::string_view line);

    // Opens (appends to) the log file; an empty path closes it.
    static void SetFile(const std::string& path);
    // Silences stderr (the file still gets every line). Used by tests and the battle sandbox keeps stderr.
    static void SetQuiet(bool quiet);
    // The least level stderr shows (the file gets every line). The game shows warnings and errors only,
    // unless started with --debug.
    static void SetTerminalLevel(Level level);

    // Optional observer (the debug console); called for every line.
    using Sink = void (*)(Level, std::string_view);
    static void SetSink(Sink sink);

    // The last lines written, for tests that check a log line was produced.
    static const std::string& LastLine();
    static bool Contains(std::string_view text);  // searches the lines kept in memory (last 200)
    static void ClearMemory();

private:
    static void WriteLine(Level level, std::string_view line, bool always);
    static std::string Escaped(std::string_view value, size_t max, bool quoted);
};

}  // namespace engine
