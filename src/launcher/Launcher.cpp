// The trenchline executable. It opens the window and presents a first frame at once while it loads the game
// core (a shared library next to it) on a second thread, then hands the window over: the player sees the
// game's window as soon as a bare SDL program would show one, and the libraries the game needs load behind it.
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

namespace {

using CoreMain = int (*)(int, char**, void*, void*);

std::string ExeDir() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    buf[n] = 0;
    std::string p(buf);
    return p.substr(0, p.find_last_of('/'));
}

// Only a plain windowed run gets the early window; every other mode (headless, battle, assets, help,
// version) goes straight to the core, which also reports bad options.
bool WantsWindow(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "battle") == 0 || std::strcmp(argv[1], "assets") == 0)) return false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (!std::strcmp(a, "--headless") || !std::strcmp(a, "--help") || !std::strcmp(a, "-h") ||
            !std::strcmp(a, "--version"))
            return false;
    }
    return true;
}

void WindowSize(int argc, char** argv, int& w, int& h) {
    for (int i = 1; i + 1 < argc; ++i)
        if (!std::strcmp(argv[i], "--window")) {
            int a = 0, b = 0;
            if (std::sscanf(argv[i + 1], "%dx%d", &a, &b) == 2 && a >= 160 && b >= 90 && a <= 16384 && b <= 16384) {
                w = a;
                h = b;
            }
        }
}

// Loads the core; `error` says why not.
void* LoadCore(std::string& error) {
    void* lib = nullptr;
    // Next to the launcher in a build tree; under lib/trenchline when installed.
    for (const std::string& core : {ExeDir() + "/libtrenchline-core.so", ExeDir() + "/../lib/trenchline/libtrenchline-core.so"})
        // Lazy binding: a function of a library the run never calls (the upload's, say) is never looked up.
        if ((lib = dlopen(core.c_str(), RTLD_LAZY | RTLD_LOCAL))) break;
    if (!lib) error = dlerror();
    return lib;
}

}  // namespace

int main(int argc, char** argv) {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // The core and its libraries load while the window opens: most of that time is spent waiting for the
    // display server, not on this processor.
    std::string coreError;
    void* lib = nullptr;
    std::thread loader;
    const bool windowed = WantsWindow(argc, argv);
    if (windowed) {
        try {
            loader = std::thread([&] { lib = LoadCore(coreError); });
        } catch (const std::system_error&) {
            // No thread to be had: loaded after the window instead.
        }
    }
    if (windowed && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
        int w = 1280, h = 720;
        WindowSize(argc, argv, w, h);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        window = SDL_CreateWindow("Trenchline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window) {
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (renderer) {
            SDL_SetRenderDrawColor(renderer, 0x2f, 0x34, 0x30, 0xff);  // the interface's dark green-grey
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
        }
    }
    if (loader.joinable()) loader.join();
    else lib = LoadCore(coreError);
    if (!lib) {
        std::fprintf(stderr, "trenchline: cannot load the game core: %s\n", coreError.c_str());
        return 1;
    }
    auto entry = reinterpret_cast<CoreMain>(dlsym(lib, "TrenchlineCoreMain"));
    if (!entry) {
        std::fprintf(stderr, "trenchline: the game core has no entry point\n");
        return 1;
    }
    return entry(argc, argv, window, renderer);
}
