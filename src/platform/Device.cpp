#include "platform/Device.h"

#include <algorithm>
#include <random>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "trenchline/Version.h"

namespace engine {

void Device::KeepScreenAwake(bool awake) {
    if (auto* b = Engine::Get().backend()) b->SetKeepAwake(awake);
}

std::string Device::Version() { return TRENCHLINE_VERSION; }

namespace {
bool IsInstallId(const std::string& id) {
    return id.size() == 32 &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}
}  // namespace

std::string Device::UniqueIdentifier() {
    const bool stored = PlayerPrefs::HasKey(kInstallIdKey);
    std::string id = PlayerPrefs::GetString(kInstallIdKey, "");
    if (IsInstallId(id)) return id;
    // The stored text is outside input; the value itself stays out of the log.
    if (stored) Log::Warning("The stored installation id is malformed: a new one is made");
    // Not the game's seeded source: an installation id must differ between installations.
    std::random_device rd;
    static constexpr char HEX[] = "0123456789abcdef";
    id.clear();
    for (int i = 0; i < 32; ++i) id += HEX[rd() % 16];
    PlayerPrefs::SetString(kInstallIdKey, id);
    return id;
}

}  // namespace engine
