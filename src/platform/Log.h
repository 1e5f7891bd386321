#pragma once
#include <string>
#include <string_view>

namespace engine {

// The developer log: every line goes to stderr and, once a file is set, to the log file too.
class Log {
public:
    enum class Level { Info, Warning, Error };

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(Level level, std::string_view line);

    // Logs the line only the first time this key is seen in the process (missing assets and the like).
    static void Once(std::string_view key, std::string_view line);

    // Opens (appends to) the log file; an empty path closes it.
    static void SetFile(const std::string& path);
    // Silences stderr (the file still gets every line). Used by tests and the battle sandbox keeps stderr.
    static void SetQuiet(bool quiet);

    // Optional observer (the debug console); called for every line.
    using Sink = void (*)(Level, std::string_view);
    static void SetSink(Sink sink);

    // The last lines written, for tests that check a log line was produced.
    static const std::string& LastLine();
    static bool Contains(std::string_view text);  // searches the lines kept in memory (last 200)
    static void ClearMemory();
};

}  // namespace engine
