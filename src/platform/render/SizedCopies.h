#pragma once
#include <cstdint>
#include <unordered_map>

#include <SDL_rect.h>

#include "platform/render/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::render {

// Copies of textures already stretched to the whole-pixel size and mirroring they are drawn at, for the software
// renderer: there a scaled or flipped copy goes through SDL's slow C paths (a fresh stretch into a scratch
// surface every time), while an unscaled one takes its fast alpha blit. The copy is stretched exactly as SDL
// would stretch it, so the picture on screen does not change. Copies not drawn for a while are dropped.
class SizedCopies {
public:
    explicit SizedCopies(SDL_Renderer* renderer);
    ~SizedCopies();
    SizedCopies(const SizedCopies&) = delete;
    SizedCopies& operator=(const SizedCopies&) = delete;

    // The texture `base` (with its pixels) stretched to w×h and flipped (SDL_RendererFlip bits), or an empty
    // one when it cannot be made (draw the usual way then). Its clear margins are cut off (the blit would still
    // walk them): `offset` is where the copy's top-left lies inside the w×h rectangle.
    Texture Get(const Texture& base, int w, int h, int flip, SDL_Point& offset);
    void EndFrame();
    bool enabled = true;
    void Forget(SDL_Texture* base);  // `base` is about to be destroyed: its copies go with it
    size_t Count() const { return copies_.size(); }
    size_t Made() const { return made_; }  // copies stretched so far

private:
    struct Key {
        SDL_Texture* base;
        int w, h, flip;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            size_t h = std::hash<const void*>()(k.base);
            for (int v : {k.w, k.h, k.flip}) h = h * 0x100000001b3ull ^ static_cast<size_t>(v);
            return h;
        }
    };
    struct Copy {
        Texture texture;
        SDL_Point offset{0, 0};
        long long lastUse = 0;
    };

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Copy, KeyHash> copies_;
    long long frame_ = 0;
    size_t made_ = 0;
};

}  // namespace engine::render
