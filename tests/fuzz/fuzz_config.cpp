// Every config file may come from a mod overlay: whatever its bytes, loading it must either work or stop
// with the packaging error the game reports (std::runtime_error); anything else escaping is a crash.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "battle/SquadFile.h"
#include "battle/UnitDescription.h"
#include "campaign/rewards/RewardPool.h"
#include "effects/Relic.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "presentation/hud/HudTexts.h"

namespace fs = std::filesystem;

namespace {

fs::path& Overlay() {
    static fs::path overlay;
    return overlay;
}

struct Config {
    const char* file;  // under the overlay, with its extension
    std::function<void()> load;
};

const Config kConfigs[] = {
    {"Config/unit-stats.json", [] { UnitDescription::Reset(); (void)UnitDescription::GetKeys(); }},
    {"Config/relics.json", [] { Relic::Reset(); Relic::Initialize(); (void)Relic::GetAll(); }},
    {"Config/rewards.json", [] { RewardPool::Reset(); (void)RewardPool::GetEntries(); }},
    {"Config/full-squads.json", [] { (void)SquadFile::Load("Config/full-squads"); }},
    {"Config/hud-texts.json", [] { HudTexts::Reset(); (void)HudTexts::Get("startButton"); }},
};
constexpr size_t kConfigCount = sizeof kConfigs / sizeof kConfigs[0];

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    Overlay() = fs::temp_directory_path() / ("tl-fuzz-config-" + std::to_string(getpid()));
    fs::create_directories(Overlay() / "Config");
    engine::Resources::SetRoots({Overlay(), fs::path(TL_ASSETS_DIR)});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Config& config = kConfigs[data[0] % kConfigCount];
    {
        std::ofstream out(Overlay() / config.file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
    }
    try {
        config.load();
    } catch (const std::runtime_error&) {
        // The packaging error the game reports.
    }
    std::error_code ec;
    fs::remove(Overlay() / config.file, ec);
    // The packaged file loads again behind it.
    for (const Config& c : kConfigs) {
        if (&c != &config) continue;
        c.load();
    }
    return 0;
}
