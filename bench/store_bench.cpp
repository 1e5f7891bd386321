#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store/PreferenceStore.h"

namespace {

// One SetInt to a file store: the cost every game operation pays when it persists a value.
void BM_SetIntToFileStore(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "tl-store-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("cannot make a temp folder");
        return;
    }
    {
        auto store = engine::PreferenceStore::Open(dir + "/prefs.db");
        if (store->Path() == ":memory:") {
            state.SkipWithError("file store unavailable");
        } else {
            // A store about the size of a real save, with a handful of keys rewritten in turn.
            for (int n = 0; n < 60; ++n) store->SetString("achievement." + std::to_string(n), "0");
            int32_t value = 0;
            const std::string keys[] = {"Money", "Health", "SquadSize", "AllyDeaths", "EnemyDeaths"};
            for (auto _ : state) {
                store->SetInt(keys[value % 5], value);
                ++value;
            }
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SetIntToFileStore)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
