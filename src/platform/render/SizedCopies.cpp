/*
 * Makes and keeps stretched, mirrored and trimmed copies of textures, keyed by source texture,
 * size and flip. Get returns a kept copy or builds one on a surface: stretch, mirror, find the
 * visible part, cut, upload. Each use stamps the copy with the current frame number, which
 * EndFrame advances and compares when it sweeps out idle copies. Forget has to be called before a
 * source texture is destroyed, because the key holds its address.
 */
#include "platform/render/SizedCopies.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine::render {
namespace {

// Idle copies are looked for every 30 frames, so one last used at frame 0 survives the sweep at
// 120 and goes at 150.
constexpr long long kKeepFrames = 120;
// Up to a screen-filling picture (a whole-screen shade is scaled as costly as any): bigger ones are drawn as
// they come.
constexpr long long kMaxPixels = 2560LL * 1440;

// Works in place and treats a pixel as one Uint32, so the surface must have four bytes per pixel.
// Rows are found through the pitch, which may be larger than the width in bytes.
void Mirror(SDL_Surface* s, bool horizontal, bool vertical) {
    auto* px = static_cast<Uint8*>(s->pixels);
    if (horizontal) {
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(px + y * s->pitch);
            std::reverse(row, row + s->w);
        }
    }
    if (vertical) {
        std::vector<Uint8> tmp(static_cast<size_t>(s->pitch));
        // Half the rows are enough, since each step swaps two. With five rows, 0 and 4 then 1 and
        // 3 change places and row 2 stays.
        for (int y = 0; y < s->h / 2; ++y) {
            Uint8* a = px + y * s->pitch;
            Uint8* b = px + (s->h - 1 - y) * s->pitch;
            std::memcpy(tmp.data(), a, tmp.size());
            std::memcpy(a, b, tmp.size());
            std::memcpy(b, tmp.data(), tmp.size());
        }
    }
}

// The smallest rectangle holding every pixel that is not fully clear (empty when there is none).
SDL_Rect Opaque(const SDL_Surface* s) {
    const Uint32 amask = s->format->Amask;
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        int first = 0;
        while (first < s->w && !(row[first] & amask)) ++first;
        if (first == s->w) continue;
        // Needs no lower bound: the scan from the left has already found a visible pixel in this
        // row.
        int last = s->w - 1;
        while (!(row[last] & amask)) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// `s` cut to `r` (a new surface; `s` is freed).
SDL_Surface* Cut(SDL_Surface* s, const SDL_Rect& r) {
    // With nothing to trim the same surface comes back, so the caller must go on with the result
    // and not with `s`.
    if (r.x == 0 && r.y == 0 && r.w == s->w && r.h == s->h) return s;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, r.w), std::max(1, r.h), 32, s->format->format);
    if (out && r.w > 0 && r.h > 0) {
        for (int y = 0; y < r.h; ++y)
            std::memcpy(static_cast<Uint8*>(out->pixels) + y * out->pitch,
                        static_cast<const Uint8*>(s->pixels) + (r.y + y) * s->pitch + r.x * 4, static_cast<size_t>(r.w) * 4);
    }
    // Freed even when the new surface could not be made, so a null result leaves the caller
    // nothing to clean up.
    SDL_FreeSurface(s);
    return out;  // all clear: one clear pixel
}

}  // namespace

SizedCopies::SizedCopies(SDL_Renderer* renderer) : renderer_(renderer) {}

SizedCopies::~SizedCopies() {
    for (auto& [k, c] : copies_) SDL_DestroyTexture(c.texture.handle);
}

Texture SizedCopies::Get(const Texture& base, int w, int h, int flip, SDL_Point& offset) {
    // The product is taken in 64 bits so that huge sizes cannot overflow before the comparison.
    if (!enabled || !base.handle || !base.pixels || w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMaxPixels) return {};
    Key key{base.handle, w, h, flip};
    if (auto it = copies_.find(key); it != copies_.end()) {
        it->second.lastUse = frame_;
        offset = it->second.offset;
        return it->second.texture;
    }
    SDL_Surface* src = base.pixels;
    // The row copies, Mirror and Opaque all count on four-byte pixels.
    if (src->format->BytesPerPixel != 4) return {};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, src->format->format);
    if (!s) return {};
    // The same linear stretch SDL makes into its scratch surface for a scaled copy.
    SDL_Rect all{0, 0, src->w, src->h};
    // At the original size the rows are copied as they are; the gain is then in the mirroring and
    // the trimming.
    if (w == src->w && h == src->h) {
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, static_cast<const Uint8*>(src->pixels) + y * src->pitch,
                        static_cast<size_t>(w) * 4);
    } else if (SDL_SoftStretchLinear(src, &all, s, nullptr) != 0) {
        SDL_FreeSurface(s);
        return {};
    }
    // Mirroring comes before the trimming so that the offset describes the flipped picture. If
    // only the 10 leftmost columns are clear, the offset's x is 10 unflipped and 0 when flipped
    // horizontally.
    Mirror(s, (flip & SDL_FLIP_HORIZONTAL) != 0, (flip & SDL_FLIP_VERTICAL) != 0);
    SDL_Rect keep = Opaque(s);
    if (!(s = Cut(s, keep))) return {};
    Texture t;
    t.handle = SDL_CreateTextureFromSurface(renderer_, s);
    if (!t.handle) {
        SDL_FreeSurface(s);
        return {};
    }
    t.width = s->w;
    t.height = s->h;
    SDL_FreeSurface(s);
    ++made_;
    offset = {keep.x, keep.y};
    // The cache owns the texture it hands out: callers must not destroy it. Failures above are not
    // stored, so the next call tries again.
    copies_[key] = {t, offset, frame_};
    return t;
}

// Without this, a new texture created at the same address could be given the old one's copies.
void SizedCopies::Forget(SDL_Texture* base) {
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (it->first.base == base) {
            SDL_DestroyTexture(it->second.texture.handle);
            it = copies_.erase(it);
        } else {
            ++it;
        }
    }
}

void SizedCopies::EndFrame() {
    ++frame_;
    if (frame_ % 30 != 0) return;
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (frame_ - it->second.lastUse > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture.handle);
            it = copies_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render
