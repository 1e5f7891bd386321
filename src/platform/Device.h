#pragma once
#include <string>

namespace engine {

class Device {
public:
    static void KeepScreenAwake(bool awake);
    static std::string Version();  // the application's version text
    // A random identifier made once per installation and kept in the preference store; never a hardware id.
    static std::string UniqueIdentifier();
    static constexpr const char* kInstallIdKey = "InstallationId";
};

}  // namespace engine
