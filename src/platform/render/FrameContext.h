#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/render/Letterbox.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureCache.h"

#include <span>
#include <vector>

struct SDL_Renderer;

namespace engine {
class Component;
class UIElement;
}  // namespace engine

namespace engine::render {

// A running digest of what a frame draws: two frames with the same digest look the same, so the second need
// not be drawn. Values are added field by field (a struct's padding would make it differ by chance).
struct FrameDigest {
    uint64_t value = 1469598103934665603ull;
    void Mix(uint64_t v) {
        value ^= v + 0x9e3779b97f4a7c15ull + (value << 6) + (value >> 2);
        value *= 0xff51afd7ed558ccdull;
    }
    void AddBytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (; n >= 8; n -= 8, b += 8) {
            uint64_t v;
            std::memcpy(&v, b, 8);
            Mix(v);
        }
        uint64_t tail = n;
        for (size_t i = 0; i < n; ++i) tail = tail << 8 | b[i];
        Mix(tail);
    }
    template <class T>
    void Add(const T& v) {
        static_assert(sizeof(T) <= 8);
        uint64_t u = 0;
        std::memcpy(&u, &v, sizeof v);
        Mix(u);
    }
};

// What one frame's passes draw with.
struct FrameContext {
    SDL_Renderer* sdl = nullptr;
    TextureCache* textures = nullptr;
    TextCache* texts = nullptr;
    Letterbox box;
    float time = 0;  // game time, for animated materials
    bool collecting = false;  // a pass that only gathers the pictures to rasterise; it draws nothing
    FrameDigest* digest = nullptr;  // the collecting pass adds everything it would draw
    std::vector<uint64_t>* itemDigests = nullptr;  // and, with this, a digest of each world item apart
};

// How many things a pass drew (the benchmark and the tests read them).
struct DrawCounts {
    int sprites = 0, particles = 0, trails = 0, images = 0, texts = 0, placeholders = 0;
};

// What a frame shows, gathered in one walk of the world and the interface, in drawing order; both passes of
// the frame (collecting, drawing) go through these lists.
struct WorldItem {
    int order;
    int seq;
    enum class Kind { Sprite, Particles, Trail } kind;
    Component* component;
};
struct FrameItems {
    std::vector<WorldItem> world;
    std::vector<UIElement*> interface;
};

void GatherWorld(std::vector<WorldItem>& items);
void GatherInterface(std::vector<UIElement*>& elements);
void DrawWorld(const FrameContext& ctx, std::span<const WorldItem> items, DrawCounts& counts);
void DrawInterface(const FrameContext& ctx, const std::vector<UIElement*>& elements, DrawCounts& counts);

}  // namespace engine::render
