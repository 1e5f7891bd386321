// Scripts given with --script are read from outside: whatever the bytes, parsing must not crash, a refusal
// names a line, and the message stays short and printable.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ScriptRunner.h"
#include "platform/Log.h"

namespace {
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = ScriptRunner::Parse(text, error);
    if (!script) {
        Check(!error.empty(), "a refusal says why");
        Check(error.find(':') != std::string::npos, "a refusal names its line");
        Check(error.size() < 400, "the message is short");
        for (unsigned char c : error) Check(c >= 0x20 && c != 0x7f, "the message is printable");
    }
    return 0;
}
