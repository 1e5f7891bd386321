#pragma once
#include <memory>
#include <string>

#include "platform/render/Renderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

// A software renderer drawing into a surface in memory: headless screenshots and the drawing benchmark.
// Needs no video driver.
class OffscreenRenderer {
public:
    OffscreenRenderer() = default;
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool Init(int width, int height, std::string& error);
    bool IsReady() const { return renderer_ != nullptr; }
    void DrawFrame();
    void Flush();  // finishes what the renderer queued (the drawing is done when it returns)
    bool SaveScreenshot(const std::string& pngPath, std::string& error);
    std::optional<Image> Capture(std::string& error);  // draws the frame and reads it back
    Renderer* renderer() const { return renderer_.get(); }
    void Shutdown();

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
