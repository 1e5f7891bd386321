#include "platform/render/PictureDraw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/SizedCopies.h"

namespace engine::render {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void Tint(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(t, Byte(c.a));
}

// The texture to copy for a tint, already tinted (baked for the software renderer, or by colour mod).
Texture Prepare(TextureCache* cache, const Texture& t, Color c) {
    bool baked = false;
    Texture use = cache ? cache->Modulated(t, c, baked) : t;
    Tint(use.handle, baked ? Color::White() : c);
    return use;
}

int Flip(bool fx, bool fy) {
    return (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
}

// One copy of a source region into a destination region; plain copies take the faster path. The software
// renderer blits unscaled, unmirrored pictures fast and all others slowly, so there a whole, unturned picture
// is drawn from a copy made at its drawn size.
void Copy(SDL_Renderer* r, TextureCache* cache, const Texture& t, const SDL_Rect& src, const SDL_FRect& dst,
          double angle, SDL_FPoint center, int flip) {
    if (cache && cache->IsSoftware() && angle == 0.0 && t.pixels && src.x == 0 && src.y == 0 && src.w == t.width &&
        src.h == t.height) {
        // Where the software renderer puts a copy: it drops the fractions of the rectangle.
        SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
        if (d.w <= 0 || d.h <= 0) return;
        if (d.w == src.w && d.h == src.h && flip == 0) {
            SDL_RenderCopy(r, t.handle, &src, &d);
            return;
        }
        SDL_Point at{0, 0};
        if (Texture sized = cache->Sized().Get(t, d.w, d.h, flip, at)) {
            Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
            SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
            SDL_GetTextureColorMod(t.handle, &cr, &cg, &cb);
            SDL_GetTextureAlphaMod(t.handle, &ca);
            SDL_GetTextureBlendMode(t.handle, &mode);
            SDL_SetTextureColorMod(sized.handle, cr, cg, cb);
            SDL_SetTextureAlphaMod(sized.handle, ca);
            SDL_SetTextureBlendMode(sized.handle, mode);
            SDL_Rect cut{d.x + at.x, d.y + at.y, sized.width, sized.height};
            SDL_RenderCopy(r, sized.handle, nullptr, &cut);
            return;
        }
    }
    if (angle == 0.0 && flip == 0) {
        SDL_RenderCopyF(r, t.handle, &src, &dst);
    } else {
        SDL_RenderCopyExF(r, t.handle, &src, &dst, angle, &center, static_cast<SDL_RendererFlip>(flip));
    }
}

// The source rectangle for the shown part of the picture (`fill` of the width from the left of the screen).
SDL_Rect SourceFor(const Rect& src, const PictureQuad& q) {
    float f = std::clamp(q.fill, 0.0f, 1.0f);
    float w = src.w * f;
    float x = q.flipX ? src.x + src.w - w : src.x;
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(src.y)),
            std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(src.h)))};
}

void DrawWithEffects(SDL_Renderer* r, TextureCache* cache, const Texture& tex, const Texture& silhouette,
                     const Rect& srcArea, const PictureQuad& q) {
    if (q.fill <= 0.0f || q.color.a <= 0.0f) return;
    float f = std::clamp(q.fill, 0.0f, 1.0f);
    SDL_Rect src = SourceFor(srcArea, q);
    SDL_FRect dst{q.dst.x, q.dst.y, q.dst.w * f, q.dst.h};
    SDL_FPoint center{q.center.x, q.center.y};
    int flip = Flip(q.flipX, q.flipY);

    if (q.outlinePx > 0.0f && silhouette) {
        // The picture in a solid light colour, pushed out in eight directions behind the sprite.
        Color oc = kOutlineColor;
        oc.a = q.color.a;
        Texture sil = Prepare(cache, silhouette, oc);
        float o = q.outlinePx, d = o * 0.7071f;
        const float offsets[8][2] = {{o, 0}, {-o, 0}, {0, o}, {0, -o}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (auto& off : offsets) {
            SDL_FRect od{dst.x + off[0], dst.y + off[1], dst.w, dst.h};
            Copy(r, cache, sil, src, od, q.angle, center, flip);
        }
    }

    Copy(r, cache, Prepare(cache, tex, q.color), src, dst, q.angle, center, flip);

    if (q.glitch) {
        // Horizontal bands of the picture torn sideways, with a cold glow added on top, scrolling with time.
        float t = q.glitchTime * q.glitchSpeed;
        for (int i = 0; i < 3; ++i) {
            float fi = static_cast<float>(i);
            float bandH = 0.06f + 0.03f * fi;
            float phase = t * (0.35f + 0.1f * fi) + 0.31f * fi;
            phase -= std::floor(phase);
            float v0 = phase * (1.0f - bandH);
            float wave = std::sin(t * 9.0f + 1.7f * fi);
            float shift = (wave >= 0 ? 1.0f : -1.0f) * (0.06f + 0.04f * std::abs(wave)) * q.dst.w;
            float sv0 = q.flipY ? 1.0f - v0 - bandH : v0;
            SDL_Rect bs{src.x, src.y + static_cast<int>(std::lround(sv0 * static_cast<float>(src.h))), src.w,
                        std::max(1, static_cast<int>(std::lround(bandH * static_cast<float>(src.h))))};
            SDL_FRect bd{dst.x + shift, dst.y + v0 * dst.h, dst.w, bandH * dst.h};
            SDL_FPoint bc{center.x - shift, center.y - v0 * dst.h};
            Copy(r, cache, Prepare(cache, tex, q.color), bs, bd, q.angle, bc, flip);
            Texture glow = Prepare(cache, tex, {0.35f * q.color.r, 0.55f * q.color.g, 0.6f * q.color.b, 0.6f * q.color.a});
            SDL_SetTextureBlendMode(glow.handle, SDL_BLENDMODE_ADD);
            Copy(r, cache, glow, bs, bd, q.angle, bc, flip);
            SDL_SetTextureBlendMode(glow.handle, SDL_BLENDMODE_BLEND);
        }
    }
}

}  // namespace

void AddToDigest(FrameDigest& d, const void* what, const PictureQuad& q) {
    d.Add(what);
    for (float v : {q.dst.x, q.dst.y, q.dst.w, q.dst.h, q.center.x, q.center.y, q.color.r, q.color.g, q.color.b, q.color.a,
                    q.outlinePx, q.fill})
        d.Add(v);
    d.Add(q.angle);
    d.Add(static_cast<int>(q.flipX) | static_cast<int>(q.flipY) << 1 | static_cast<int>(q.glitch) << 2);
    if (q.glitch) {
        d.Add(q.glitchSpeed);
        d.Add(q.glitchTime);
    }
}

float OutlineReferencePixels(float width) { return width > 0.0f ? 3.0f * std::sqrt(width) : 0.0f; }

bool DrawPicture(SDL_Renderer* r, TextureCache& textures, const Sprite& sprite, const PictureQuad& q) {
    float longSide = std::max(std::abs(q.dst.w), std::abs(q.dst.h));
    Texture tex = textures.Get(sprite, longSide);
    if (textures.Collecting()) {
        if (q.outlinePx > 0.0f && !sprite.missing) textures.Silhouette(sprite, longSide);
        return true;
    }
    if (!tex) {
        Texture checker = textures.Checker();
        if (!checker) return false;
        PictureQuad plain = q;
        plain.outlinePx = 0;
        plain.glitch = false;
        plain.color = {1, 1, 1, q.color.a};  // the placeholder must stay recognisable under any tint
        DrawWithEffects(r, &textures, checker, {},
                        {0, 0, static_cast<float>(checker.width), static_cast<float>(checker.height)}, plain);
        return false;
    }
    Texture sil = q.outlinePx > 0.0f ? textures.Silhouette(sprite, longSide) : Texture{};
    DrawWithEffects(r, &textures, tex, sil, {0, 0, static_cast<float>(tex.width), static_cast<float>(tex.height)}, q);
    return true;
}

void DrawTexture(SDL_Renderer* r, TextureCache* cache, const Texture& tex, const Rect& src, const PictureQuad& q) {
    if (!tex) return;
    DrawWithEffects(r, cache, tex, {}, src, q);
}

}  // namespace engine::render
