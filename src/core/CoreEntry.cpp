// Entry point of the game core library, called by the launcher with the window it may have opened.
#include "app/App.h"
#include "platform/Backend.h"

extern "C" __attribute__((visibility("default"))) int TrenchlineCoreMain(int argc, char** argv, void* window,
                                                                          void* renderer) {
    engine::AdoptWindow(window, renderer);
    return AppMain(argc, argv);
}
