/*
 * Owns a surface, the SDL software renderer bound to it and the engine's Renderer on top, built in
 * that order by Init and taken down in reverse by Shutdown. renderer_ is set last, so the drawing
 * calls test it to see whether Init succeeded; Flush needs only sdl_.
 */
#include "platform/render/OffscreenRenderer.h"

#include <SDL.h>

namespace engine {

OffscreenRenderer::~OffscreenRenderer() { Shutdown(); }

bool OffscreenRenderer::Init(int width, int height, std::string& error) {
    Shutdown();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        error = std::string("off-screen surface: ") + SDL_GetError();
        return false;
    }
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        error = std::string("software renderer: ") + SDL_GetError();
        // The error text is taken first, since the clean-up makes further SDL calls.
        Shutdown();
        return false;
    }
    renderer_ = std::make_unique<Renderer>(sdl_);
    return true;
}

void OffscreenRenderer::DrawFrame() {
    if (!renderer_) return;
    renderer_->DrawFrame();
    // SDL batches draw commands; flushing carries them out on the surface's pixels.
    SDL_RenderFlush(sdl_);
}

void OffscreenRenderer::Flush() {
    if (sdl_) SDL_RenderFlush(sdl_);
}

bool OffscreenRenderer::SaveScreenshot(const std::string& pngPath, std::string& error) {
    if (!renderer_) {
        error = "screenshot: no off-screen renderer";
        return false;
    }
    renderer_->DrawFrame();
    return renderer_->SaveScreenshot(pngPath, error);
}

std::optional<Image> OffscreenRenderer::Capture(std::string& error) {
    if (!renderer_) {
        error = "no off-screen renderer";
        return std::nullopt;
    }
    renderer_->DrawFrame();
    return renderer_->Capture(error);
}

void OffscreenRenderer::Shutdown() {
    renderer_.reset();  // its textures go before their renderer
    if (sdl_) SDL_DestroyRenderer(sdl_);
    sdl_ = nullptr;
    // The software renderer draws into this surface, so it must be gone first.
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

}  // namespace engine
