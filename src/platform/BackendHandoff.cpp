/*
 * Passes a window and renderer pair through two globals; taking succeeds only when both are set
 * and clears them, so a second take fails.
 */
#include "platform/Backend.h"

namespace engine {
namespace {
void* gWindow = nullptr;
void* gRenderer = nullptr;
}  // namespace

void AdoptWindow(void* sdlWindow, void* sdlRenderer) {
    gWindow = sdlWindow;
    gRenderer = sdlRenderer;
}

bool TakeAdoptedWindow(void*& sdlWindow, void*& sdlRenderer) {
    if (!gWindow || !gRenderer) return false;
    sdlWindow = gWindow;
    sdlRenderer = gRenderer;
    gWindow = gRenderer = nullptr;
    return true;
}

}  // namespace engine
