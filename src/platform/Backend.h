#pragma once
#include <memory>
#include <string>

namespace engine {

struct BackendOptions {
    bool headless = false;
    bool audio = true;
    int windowWidth = 1280;
    int windowHeight = 720;
    // Headless: the size screenshots are drawn at (the reference canvas unless a window size was asked for).
    int shotWidth = 1920, shotHeight = 1080;
    bool fullscreen = false;
    std::string title = "Trenchline";
};

// Drawing, input polling and audio output. The SDL backend owns a window; the headless one draws into an
// off-screen surface only when a screenshot is asked for, and makes no sound.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool Init(const BackendOptions& options, std::string& error) = 0;
    virtual void PollEvents() = 0;  // feeds engine::Input; may request quit
    virtual bool QuitRequested() const = 0;
    virtual void Render() = 0;      // draws the world and the interface of this frame and presents it
    virtual bool SaveScreenshot(const std::string& pngPath, std::string& error) = 0;
    virtual void ToggleFullscreen() {}
    virtual void SetKeepAwake(bool) {}
    // How often the display shows a new picture (seconds), and whether presenting already waits for it.
    // Frames are paced to it, so a screen that sits still costs next to nothing. 0: not paced (headless).
    virtual float DisplayPeriod() const { return 0.0f; }
    virtual bool PresentWaitsForDisplay() const { return false; }
    virtual void Shutdown() {}
};

std::unique_ptr<Backend> CreateSdlBackend();
std::unique_ptr<Backend> CreateHeadlessBackend();

}  // namespace engine

namespace engine {
// The launcher may open the window before the game core loads; the SDL backend then takes it over.
void AdoptWindow(void* sdlWindow, void* sdlRenderer);
bool TakeAdoptedWindow(void*& sdlWindow, void*& sdlRenderer);
}  // namespace engine
