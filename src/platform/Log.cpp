/*
 * Sends each message to the terminal, an optional file, a short in-memory history and an optional
 * sink. The public writers all end in WriteLine, which shortens long lines first, so every
 * destination gets the same text. One mutex guards the shared state while a line is written.
 * Escaped is separate: it turns arbitrary bytes into printable text for callers to put in their
 * messages.
 */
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
    Log::Level terminal = Log::Level::Info;
    Log::Sink sink = nullptr;
    std::deque<std::string> recent;
    std::set<std::string, std::less<>> onceKeys;
    std::string last;
    std::mutex mutex;
};
LogState& State() {
    // Built on first use, so logging also works from the constructors of other static objects.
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

void Log::Write(Level level, std::string_view line) { WriteLine(level, line, false); }

void Log::Notice(std::string_view line) { WriteLine(Level::Info, line, true); }

void Log::WriteLine(Level level, std::string_view full, bool always) {
    std::string cut;
    std::string_view line = full;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back until it stands
    // on a character's first byte. The added note makes the result somewhat longer than kMaxLine.
    if (full.size() > kMaxLine) {
        // Cut at a character boundary so the kept part stays readable text.
        size_t end = kMaxLine;
        while (end > 0 && (static_cast<unsigned char>(full[end]) & 0xC0) == 0x80) --end;
        cut.assign(full.substr(0, end));
        cut += " ... (" + std::to_string(full.size() - end) + " bytes cut)";
        // line now points into cut, which must therefore live until the sink has been called.
        line = cut;
    }
    Sink sink;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // Quiet silences notices too; `always` only bypasses the level. The file and the history
        // take lines of every level regardless of both.
        if (!s.quiet && (always || level >= s.terminal)) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
        if (s.file) {
            std::fprintf(s.file, "[%s] %.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
            // Flushed line by line, so that what was logged before a crash is in the file.
            std::fflush(s.file);
        }
        s.last.assign(line);
        s.recent.emplace_back(line);
        if (s.recent.size() > 200) s.recent.pop_front();
        // Copied under the lock but called after it is released: the mutex is not recursive, and a
        // sink that logs would otherwise block on itself.
        sink = s.sink;
    }
    if (sink) sink(level, line);
}

void Log::Once(std::string_view key, std::string_view line) {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // The lock ends with this block because Warning takes it again.
        if (!s.onceKeys.emplace(key).second) return;
    }
    Warning(line);
}

void Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // Appends to an existing file. If it can't be opened, file stays null and lines go to the
    // other destinations only.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetQuiet(bool quiet) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

void Log::SetTerminalLevel(Level level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.terminal = level;
}

std::string Log::Quote(std::string_view value, size_t max) { return Escaped(value, max, true); }
std::string Log::Printable(std::string_view value, size_t max) { return Escaped(value, max, false); }

// max counts input bytes, and a character that begins before it is kept whole. With max 2, the
// three bytes a, newline, b become "a\x0a" (+1 bytes) in the quoted form.
std::string Log::Escaped(std::string_view value, size_t max, bool quoted) {
    static const char* hex = "0123456789abcdef";
    std::string out = quoted ? "\"" : "";
    size_t i = 0;
    while (i < value.size() && i < max) {
        const auto c = static_cast<unsigned char>(value[i]);
        // Length of a well-formed UTF-8 sequence starting here, or 0.
        size_t len = 0;
        if (c >= 0x20 && c < 0x7f) len = 1;
        else if (c >= 0xC2 && c <= 0xDF) len = 2;
        else if (c >= 0xE0 && c <= 0xEF) len = 3;
        else if (c >= 0xF0 && c <= 0xF4) len = 4;
        // A sequence cut short by the end of the value counts as malformed; testing this first
        // keeps the reads below within bounds.
        bool ok = len > 0 && i + len <= value.size();
        for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(value[i + k]) & 0xC0) == 0x80;
        if (ok && len == 3) {
            const auto c1 = static_cast<unsigned char>(value[i + 1]);
            ok = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);  // overlong, surrogates
        } else if (ok && len == 4) {
            const auto c1 = static_cast<unsigned char>(value[i + 1]);
            ok = !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90);
        }
        if (ok && len == 1 && quoted && (c == '"' || c == '\\')) {
            out += '\\';
            out += static_cast<char>(c);
        } else if (ok) {
            out.append(value.substr(i, len));
        } else {
            // Only one byte is consumed, so reading resumes right after it: the bytes E2 41 give
            // \xe2A, with the letter intact.
            len = 1;
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
        i += len;
    }
    if (quoted) out += '"';
    if (i < value.size()) out += " (+" + std::to_string(value.size() - i) + " bytes)";
    return out;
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
    // Only the last 200 lines are searched, in their shortened form.
    for (const auto& l : s.recent)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void Log::ClearMemory() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Keys used by Once are kept, so its messages don't appear a second time after this.
    s.recent.clear();
    s.last.clear();
}

}  // namespace engine
