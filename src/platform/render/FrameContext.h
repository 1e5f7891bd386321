#pragma once
#include "platform/render/Letterbox.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureCache.h"

struct SDL_Renderer;

namespace engine::render {

// What one frame's passes draw with.
struct FrameContext {
    SDL_Renderer* sdl = nullptr;
    TextureCache* textures = nullptr;
    TextCache* texts = nullptr;
    Letterbox box;
    float time = 0;  // game time, for animated materials
    bool collecting = false;  // a pass that only gathers the pictures to rasterise; it draws nothing
};

// How many things a pass drew (the benchmark and the tests read them).
struct DrawCounts {
    int sprites = 0, particles = 0, trails = 0, images = 0, texts = 0, placeholders = 0;
};

void DrawWorld(const FrameContext& ctx, DrawCounts& counts);
void DrawInterface(const FrameContext& ctx, DrawCounts& counts);

}  // namespace engine::render
