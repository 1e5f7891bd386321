#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Registers every scene and code-built template of the game with the engine.
void RegisterGame();
// The scene the game opens with when no --scene is given.
std::string DefaultScene();
// Makes the debug console on the current scene (--debug).
void ShowDebugTools();
// The battle sandbox: one battle headless from a JSON setup, JSON log on stdout. Returns the exit code.
int RunBattleSandbox(const std::string& setupFile, std::optional<uint64_t> seed, const std::string& assets,
                     const std::string& dataDir);
