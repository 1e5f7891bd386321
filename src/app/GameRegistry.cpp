#include "app/GameRegistry.h"

#include <iostream>

#include "app/DemoScene.h"
#include "app/GalleryScene.h"
#include "presentation/debug/DebugConsole.h"

void RegisterGame() {
    RegisterDemoScene();
    RegisterGalleryScene();
}

std::string DefaultScene() { return "Demo"; }

void ShowDebugTools() { DebugConsole::Create(); }

int RunBattleSandbox(const std::string&, std::optional<uint64_t>, const std::string&, const std::string&) {
    std::cerr << "trenchline: the battle sandbox is not part of this build yet\n";
    return 2;
}
