#include "platform/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>
#include <set>

namespace engine {
namespace {
struct LogState {
    FILE* file = nullptr;
    bool quiet = false;
    Log::Sink sink = nullptr;
    std::deque<std::string> recent;
    std::set<std::string, std::less<>> onceKeys;
    std::string last;
    std::mutex mutex;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Info: return "info";
        case Log::Level::Warning: return "warning";
        case Log::Level::Error: return "error";
    }
    return "info";
}
}  // namespace

void Log::Info(std::string_view line) { Write(Level::Info, line); }
void Log::Warning(std::string_view line) { Write(Level::Warning, line); }
void Log::Error(std::string_view line) { Write(Level::Error, line); }

void Log::Write(Level level, std::string_view line) {
    Sink sink;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.quiet) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
        if (s.file) {
            std::fprintf(s.file, "[%s] %.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
            std::fflush(s.file);
        }
        s.last.assign(line);
        s.recent.emplace_back(line);
        if (s.recent.size() > 200) s.recent.pop_front();
        sink = s.sink;
    }
    if (sink) sink(level, line);
}

void Log::Once(std::string_view key, std::string_view line) {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.onceKeys.emplace(key).second) return;
    }
    Warning(line);
}

void Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetQuiet(bool quiet) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

void Log::SetSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sink = sink;
}

const std::string& Log::LastLine() { return State().last; }

bool Log::Contains(std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    for (const auto& l : s.recent)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void Log::ClearMemory() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.recent.clear();
    s.last.clear();
}

}  // namespace engine
