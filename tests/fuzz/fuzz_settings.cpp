// The settings file is the operator's text, i.e. from outside: whatever the bytes, reading it and the
// statistics endpoint from it must not crash, and what is taken must be usable as it is.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "meta/stats/StatisticsEndpoint.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace {

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

const std::filesystem::path& File() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("trenchline-fuzz-settings-" + std::to_string(::getpid()) + ".json");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetQuiet(true);
    std::ofstream(File(), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                    static_cast<std::streamsize>(size));
    engine::Settings::UseFile(File());
    if (auto endpoint = StatisticsEndpoint::FromSettings()) {
        Check(StatisticsEndpoint::IsBareHost(endpoint->host), "a bare host");
        Check(StatisticsEndpoint::CountCharacters(endpoint->salt) == StatisticsEndpoint::SALT_LENGTH, "salt length");
        Check(endpoint->Url().rfind("https://", 0) == 0, "https only");
    }
    engine::Settings::GetString("stats.ca_file");
    return 0;
}
