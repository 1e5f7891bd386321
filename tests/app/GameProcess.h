#pragma once
// The game binary run as a player's process would be, for tests that look at its exit, output and files.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace gameprocess {

struct RunResult {
    int code = -1;
    std::string output;
};

// Runs the game binary with a shell command line; stdout and stderr together.
inline RunResult RunGame(const std::string& args) {
    std::string cmd =
        std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + TRENCHLINE_BINARY + "\" " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// An empty folder of this test process's own.
inline std::filesystem::path TempDir(const std::string& name) {
    // The process id keeps two test runs on one machine (other worktrees) out of each other's folders.
    std::filesystem::path d =
        std::filesystem::temp_directory_path() / ("tl-app-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

}  // namespace gameprocess
