#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asked for.
struct CommandLine {
    enum class Mode { Play, Version, Help, AssetsCheck, Battle, Simulate };
    Mode mode = Mode::Play;
    std::string scene;
    bool headless = false;
    std::string script;
    bool fixedTime = false;
    std::string dataDir;
    std::string assets;
    std::optional<uint64_t> seed;
    bool debug = false;
    std::string checkFile;   // assets --check FILE
    std::string setupFile;   // battle --setup FILE
    // simulate --runs N [--general G] [--promotion P]
    int runs = 0;
    int general = 0;
    int promotion = 0;
    int windowWidth = 1280, windowHeight = 720;
    bool windowGiven = false;

    // Returns nullopt and sets `error` for a bad command line.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};
