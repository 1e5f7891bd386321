#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::render {

// The still bottom of the world (background, tiles, props: the pictures that lead the drawing order and look
// as they did last frame) kept in a texture the size of the output, so a frame copies it once instead of
// drawing hundreds of pictures again. It is drawn again only when something in it changes.
class GroundCache {
public:
    // Fewer still pictures than this at the bottom: not worth a texture the size of the screen.
    static constexpr size_t kMinItems = 16;
    // Frames an item must have stood still to go into the texture: a unit between two frames of its idle
    // clip would otherwise go in and out again, and every change costs a full drawing.
    static constexpr int kStillFrames = 30;

    explicit GroundCache(SDL_Renderer* renderer);
    ~GroundCache();
    GroundCache(const GroundCache&) = delete;
    GroundCache& operator=(const GroundCache&) = delete;

    struct Plan {
        size_t cached = 0;     // leading items the texture holds (0: draw everything as usual)
        bool redraw = false;   // draw those items into Texture() first
    };
    // `items`: a digest of each world item this frame, in drawing order; `frame`: a digest of what they are
    // drawn over and through (output size, clip, background). Remembers the items for the next frame.
    Plan Decide(const std::vector<uint64_t>& items, uint64_t frame, int width, int height);
    SDL_Texture* Texture() const { return texture_; }
    void Drop() { cached_ = 0; }
    size_t Redraws() const { return redraws_; }


private:
    bool EnsureTexture(int width, int height);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    bool unsupported_ = false;
    std::vector<uint64_t> previous_;
    std::vector<int> stillFor_;  // frames each item has looked the same, by place in the drawing order
    size_t cached_ = 0;
    uint64_t key_ = 0;  // digest of the cached items and their frame
    size_t redraws_ = 0;
};

}  // namespace engine::render
