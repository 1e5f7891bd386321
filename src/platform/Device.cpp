#include "platform/Device.h"

#include <random>

#include "platform/Engine.h"
#include "platform/store/PlayerPrefs.h"
#include "trenchline/Version.h"

namespace engine {

void Device::KeepScreenAwake(bool awake) {
    if (auto* b = Engine::Get().backend()) b->SetKeepAwake(awake);
}

std::string Device::Version() { return TRENCHLINE_VERSION; }

std::string Device::UniqueIdentifier() {
    std::string id = PlayerPrefs::GetString(kInstallIdKey, "");
    if (id.size() == 32) return id;
    // Not the game's seeded source: an installation id must differ between installations.
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    id.clear();
    for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
    PlayerPrefs::SetString(kInstallIdKey, id);
    return id;
}

}  // namespace engine
