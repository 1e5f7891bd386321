#include "platform/render/GroundCache.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Log.h"

namespace engine::render {
namespace {

uint64_t Key(const std::vector<uint64_t>& items, size_t n, uint64_t frame) {
    uint64_t h = frame ^ (n * 0x9e3779b97f4a7c15ull);
    for (size_t i = 0; i < n; ++i) h = (h ^ items[i]) * 0x100000001b3ull + (h >> 29);
    return h;
}

// The output's own pixel format, so drawing into the texture and copying it out gives the same pixels as
// drawing straight onto the output.
Uint32 OutputFormat(SDL_Renderer* r) {
    if (SDL_Window* w = SDL_RenderGetWindow(r)) {
        Uint32 f = SDL_GetWindowPixelFormat(w);
        if (f != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(f) == 4) return f;
        return SDL_PIXELFORMAT_ARGB8888;
    }
    return SDL_PIXELFORMAT_RGBA32;  // the off-screen renderer's surface
}

}  // namespace

GroundCache::GroundCache(SDL_Renderer* renderer) : renderer_(renderer) {}

GroundCache::~GroundCache() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool GroundCache::EnsureTexture(int width, int height) {
    if (unsupported_) return false;
    if (texture_ && width_ == width && height_ == height) return true;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    if (!SDL_RenderTargetSupported(renderer_)) {
        unsupported_ = true;
        Log::Info("The renderer cannot draw into textures: the ground is drawn every frame");
        return false;
    }
    for (Uint32 f : {OutputFormat(renderer_), static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888)}) {
        texture_ = SDL_CreateTexture(renderer_, f, SDL_TEXTUREACCESS_TARGET, width, height);
        if (texture_) break;
    }
    if (!texture_) {
        unsupported_ = true;
        Log::Info(std::string("No texture for the ground (") + SDL_GetError() + "): it is drawn every frame");
        return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    width_ = width;
    height_ = height;
    return true;
}

GroundCache::Plan GroundCache::Decide(const std::vector<uint64_t>& items, uint64_t frame, int width, int height) {
    stillFor_.resize(items.size(), 0);
    size_t still = items.size();  // the leading items that stood still long enough
    for (size_t i = 0; i < items.size(); ++i) {
        stillFor_[i] = i < previous_.size() && previous_[i] == items[i] ? std::min(stillFor_[i] + 1, kStillFrames) : 0;
        if (stillFor_[i] < kStillFrames && still == items.size()) still = i;
    }
    previous_ = items;
    const bool valid = cached_ > 0 && cached_ <= items.size() && width == width_ && height == height_ && texture_ &&
                       Key(items, cached_, frame) == key_;
    // Kept while it holds; drawn again when it no longer does, or when much more has come to stand still.
    if (valid && still < cached_ + kMinItems) return {cached_, false};
    cached_ = 0;
    if (still < kMinItems || !EnsureTexture(width, height)) return {};
    cached_ = still;
    key_ = Key(items, still, frame);
    ++redraws_;
    return {cached_, true};
}

}  // namespace engine::render
