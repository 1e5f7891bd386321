#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/sandbox/SandboxSetup.h"

// How a sandbox battle runs around its setup.
struct SandboxOptions {
    std::optional<uint64_t> seed;  // replaces the setup's seed when given (--seed)
    std::string assets;            // an overlay folder for the packaged assets (--assets)
    std::string dataDir;           // empty: the store lives in memory; else a fresh store in this folder
    bool quiet = false;            // no log lines on stderr (tests, benchmarks)
    bool soundsOff = false;        // as with the player's sounds switch off (the battle must play the same)
    // The process ends right after the run: the world and the engine are left standing (with the store in
    // memory nothing of them is written anywhere, and freeing every object only delays the exit).
    bool leaveForExit = false;
};

// Why a sandbox battle did not run.
struct SandboxFailure {
    enum class Kind {
        Setup,    // the setup asks for something the run refuses; message "<field>: <what is wrong>"
        Options,  // an option the sandbox refuses (a data folder that is the player's own)
        Runtime,  // the engine or the battle scene could not be set up
    };
    Kind kind = Kind::Runtime;
    std::string message;
};

// One battle, headless, in the real battle scene with its real events and timing, played as fast as the
// CPU allows. The setup's armies stand where it puts them (the planning phase is skipped), then the battle
// runs turn by turn to its outcome, or until the setup's turn limit. Never touches the player's own store.
class BattleSandbox {
public:
    // The battle's log:
    //   {"start": {"units", "events"}, "turns": [{"turn", "order", "events", "units"}, ...],
    //    "end": {"events"}, "result": {"outcome", "alliedLost", "enemyLost", "turns", "money", ...}}
    // None, with `failure` filled in, when the run cannot start (a general's health above its maximum, a
    // data folder that is the player's own, an engine or scene that cannot be set up).
    static std::optional<nlohmann::json> Run(const SandboxSetup& setup, const SandboxOptions& options,
                                             SandboxFailure& failure);
};

// Whether `dataDir` is where the game keeps the player's own store: the headless tools refuse it.
bool IsPlayersDataDir(const std::string& dataDir);

// `trenchline battle --setup FILE`: reads and checks the setup, runs it and prints the log on stdout.
// Exit code 0 after a battle (whatever its outcome), 2 for a setup or an option the sandbox refuses, 1 when
// the battle could not be set up.
int RunSandboxCommand(const std::string& setupFile, const SandboxOptions& options);
