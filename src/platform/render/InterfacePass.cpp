/*
 * Collects the enabled interface elements and draws them as pictures, flat or nine-slice panels
 * and text blocks. GatherInterface fills a list in drawing order and DrawInterface walks it. The
 * same walk serves two passes: with ctx.collecting set it draws nothing, but asks the texture
 * cache for pictures and adds what would be seen to ctx.digest; otherwise it draws to ctx.sdl. So
 * whatever changes an element's look must also enter the digest, or the change can go unnoticed.
 */
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"
#include "platform/render/FrameContext.h"
#include "platform/render/PictureDraw.h"

namespace engine::render {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The element's rectangle in output pixels (top-left origin).
Rect OutputRect(const FrameContext& ctx, const UIElement& e) {
    // Canvas y grows upwards, so y + h is the top edge. One canvas unit counts as one reference
    // pixel: at scale 0.5 a 200 x 80 element covers 100 x 40.
    Rect r = e.CanvasRect();
    Vector2 topLeft = Canvas::CanvasToScreen({r.x, r.y + r.h});
    Vector2 o = ctx.box.ReferenceToWindow(topLeft);
    return {o.x, o.y, r.w * ctx.box.scale, r.h * ctx.box.scale};
}

// Nine-slice: corners keep their size, edges stretch one way, the middle both.
void DrawNineSlice(const FrameContext& ctx, const UIImage& img, const Rect& dst, Color color) {
    const Sprite& sprite = *img.sprite;
    float border = img.sliceBorder;
    // Rasterise so one picture unit is one reference pixel on screen: the corners then look as drawn.
    float natural = std::max(sprite.size.x, sprite.size.y) * ctx.box.scale;
    // The request is made in the collecting pass too, so that the texture is rasterised together
    // with the others; the return for that pass must stay below it.
    Texture tex = ctx.textures->Get(sprite, natural);
    if (ctx.collecting) return;
    if (!tex) {
        PictureQuad q;
        q.dst = dst;
        q.color = color;
        DrawPicture(ctx.sdl, *ctx.textures, sprite, q);
        return;
    }
    // Texels per picture unit. A 48-unit sprite in a 96-texel texture with a border of 12 gives kx
    // = 2 and sbx = 24, while at scale 0.5 the border on screen, dbx, is 6.
    float kx = static_cast<float>(tex.width) / std::max(1.0f, sprite.size.x);
    float ky = static_cast<float>(tex.height) / std::max(1.0f, sprite.size.y);
    // Borders are capped at half the texture or rectangle, so in a small panel opposite borders
    // can meet but not cross.
    float sbx = std::min(border * kx, tex.width * 0.5f), sby = std::min(border * ky, tex.height * 0.5f);
    float dbx = std::min(border * ctx.box.scale, dst.w * 0.5f), dby = std::min(border * ctx.box.scale, dst.h * 0.5f);
    // Stretched parts start a texel inside their edges: filtering would otherwise smear the border into them.
    float ix = tex.width - 2 * sbx > 4 ? 1.0f : 0.0f, iy = tex.height - 2 * sby > 4 ? 1.0f : 0.0f;
    const float sx0[4] = {0, sbx, tex.width - sbx, static_cast<float>(tex.width)};
    const float sy0[4] = {0, sby, tex.height - sby, static_cast<float>(tex.height)};
    // Only the middle segment (index 1) is inset: with 96 texels, sbx = 24 and ix = 1 it runs from
    // 25 to 71, while the borders keep 0 to 24 and 72 to 96.
    auto segX = [&](int i, float& a, float& b) {
        a = sx0[i] + (i == 1 ? ix : 0);
        b = sx0[i + 1] - (i == 1 ? ix : 0);
    };
    auto segY = [&](int j, float& a, float& b) {
        a = sy0[j] + (j == 1 ? iy : 0);
        b = sy0[j + 1] - (j == 1 ? iy : 0);
    };
    const float dx[4] = {dst.x, dst.x + dbx, dst.x + dst.w - dbx, dst.x + dst.w};
    const float dy[4] = {dst.y, dst.y + dby, dst.y + dst.h - dby, dst.y + dst.h};
    bool baked = false;
    Texture use = ctx.textures->Modulated(tex, color, baked);
    // A baked tint is already in the pixels, so the colour mod must be white or the tint would
    // apply twice.
    Color mod = baked ? Color::White() : color;
    SDL_SetTextureColorMod(use.handle, Byte(mod.r), Byte(mod.g), Byte(mod.b));
    SDL_SetTextureAlphaMod(use.handle, Byte(mod.a));
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Mirroring swaps the source columns and also flips each piece. The destination
            // columns stay as they are, which works because the left and right borders are equally
            // wide.
            int i2 = img.flipX ? 2 - i : i;
            float x0, x1, y0, y1;
            segX(i2, x0, x1);
            segY(j, y0, y1);
            SDL_Rect s{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                       static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(y1 - y0))};
            SDL_FRect d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) continue;
            if (img.flipX) SDL_RenderCopyExF(ctx.sdl, use.handle, &s, &d, 0, nullptr, SDL_FLIP_HORIZONTAL);
            else SDL_RenderCopyF(ctx.sdl, use.handle, &s, &d);
        }
    }
}

void DrawImage(const FrameContext& ctx, const UIImage& img, DrawCounts& counts) {
    Color color = img.color;
    bool glitch = false;
    float glitchSpeed = 1;
    if (img.material.def) {
        color = Mul(color, img.material.def->tint);
        if (img.material.def->effect == "glitch") {
            glitch = true;
            glitchSpeed = img.material.GetFloat("_Speed", 1.0f);
        }
    }
    if (color.a <= 0.0f || img.fillAmount <= 0.0f) return;
    Rect dst = OutputRect(ctx, img);
    if (dst.w <= 0 || dst.h <= 0) return;
    ++counts.images;

    if (!img.sprite) {
        // Without a sprite there is nothing to rasterise, so collecting only records the panel,
        // with null as its picture.
        if (ctx.collecting) {
            if (ctx.digest) {
                PictureQuad q;
                q.dst = dst;
                q.color = color;
                q.fill = img.fillAmount;
                AddToDigest(*ctx.digest, nullptr, q);
            }
            return;
        }
        // No picture: a flat panel in the element's colour (dimmers, bars).
        SDL_SetRenderDrawBlendMode(ctx.sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(ctx.sdl, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
        SDL_FRect r{dst.x, dst.y, dst.w * std::clamp(img.fillAmount, 0.0f, 1.0f), dst.h};
        SDL_RenderFillRectF(ctx.sdl, &r);
        return;
    }
    const Sprite& sprite = *img.sprite;
    if (img.sliceBorder > 0 && !sprite.missing) {
        if (ctx.digest) {
            PictureQuad q;
            q.dst = dst;
            q.color = color;
            q.flipX = img.flipX;
            // Here outlinePx only carries the border width into the digest; DrawNineSlice reads
            // img.sliceBorder itself.
            q.outlinePx = img.sliceBorder;
            AddToDigest(*ctx.digest, &sprite, q);
        }
        DrawNineSlice(ctx, img, dst, color);
        return;
    }
    if (img.preserveAspect && sprite.size.x > 0 && sprite.size.y > 0) {
        float k = std::min(dst.w / sprite.size.x, dst.h / sprite.size.y);
        float w = sprite.size.x * k, h = sprite.size.y * k;
        dst = {dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - h) * 0.5f, w, h};
    }
    PictureQuad q;
    q.dst = dst;
    float rot = img.transform().rotation();
    if (rot != 0.0f) {
        // PictureQuad turns clockwise and measures its centre from the top, hence the minus and
        // the 1 - pivot.y: pivot (0.5, 0) in a 100 x 40 rectangle is the point (50, 40).
        q.angle = -rot;
        q.center = {dst.w * img.pivot.x, dst.h * (1.0f - img.pivot.y)};
    }
    q.flipX = img.flipX;
    q.color = color;
    q.fill = img.fillAmount;
    q.outlinePx = OutlineReferencePixels(img.material.GetFloat("_OutlineWidth")) * ctx.box.scale;
    q.glitch = glitch;
    q.glitchSpeed = glitchSpeed;
    // AddToDigest includes the time only for glitching pictures, so a still one does not make each
    // frame look changed.
    q.glitchTime = ctx.time;
    if (ctx.digest) AddToDigest(*ctx.digest, &sprite, q);
    if (!DrawPicture(ctx.sdl, *ctx.textures, sprite, q)) ++counts.placeholders;
}

void DrawText(const FrameContext& ctx, const UIText& text, DrawCounts& counts) {
    if (text.text.empty() || text.color.a <= 0.0f) return;
    if (ctx.collecting) {
        if (!ctx.digest) return;
        Rect box = OutputRect(ctx, text);
        // Text is recorded by its inputs, without laying it out; a new field that affects the
        // request below has to be added here as well.
        ctx.digest->AddBytes(text.text.data(), text.text.size());
        for (float v : {box.x, box.y, box.w, box.h, text.fontSize, text.transform().lossyScale().y, text.color.r, text.color.g,
                        text.color.b, text.color.a, text.outlineColor.r, text.outlineColor.g, text.outlineColor.b,
                        text.outlineColor.a})
            ctx.digest->Add(v);
        // Packs the settings into separate bits: align 1, valign 2, wrap and bold give 1 + 32 +
        // 256 + 512 = 801. Align and valign values must stay below 16 to keep apart.
        ctx.digest->Add(static_cast<int>(text.align) | static_cast<int>(text.valign) << 4 | static_cast<int>(text.wrap) << 8 |
                        static_cast<int>(text.bold) << 9);
        return;
    }
    Rect box = OutputRect(ctx, text);
    Vector3 ls = text.transform().lossyScale();
    TextRequest req;
    req.text = text.text;
    // Font size 24 at y scale 1 and box scale 0.5 asks for 12 pixels; tiny text stops at 1, and a
    // mirrored (negative) scale still gives a positive size.
    req.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * std::abs(ls.y) * ctx.box.scale)));
    req.wrapWidth = text.wrap ? std::max(1, static_cast<int>(std::floor(box.w))) : 0;
    req.align = text.align == UIText::Align::Left    ? TextAlign::Left
                : text.align == UIText::Align::Right ? TextAlign::Right
                                                     : TextAlign::Center;
    req.color = text.color;
    req.bold = text.bold;
    req.outline = text.outlineColor;
    const TextBlock* block = ctx.texts->Get(req);
    if (!block || block->width <= 0) return;

    float x = box.x, y = box.y;
    if (req.align == TextAlign::Center) x += (box.w - static_cast<float>(block->width)) * 0.5f;
    if (req.align == TextAlign::Right) x += box.w - static_cast<float>(block->width);
    if (text.valign == UIText::VAlign::Middle) y += (box.h - static_cast<float>(block->height)) * 0.5f;
    if (text.valign == UIText::VAlign::Bottom) y += box.h - static_cast<float>(block->height);
    x = std::round(x);  // glyphs were rendered at output size: land them on whole pixels
    y = std::round(y);

    if (block->texture) {
        PictureQuad q;
        q.dst = {x, y, static_cast<float>(block->texture.width), static_cast<float>(block->texture.height)};
        q.color = {1, 1, 1, text.color.a};
        DrawTexture(ctx.sdl, nullptr, block->texture,
                    {0, 0, static_cast<float>(block->texture.width), static_cast<float>(block->texture.height)}, q);
    }
    for (const auto& icon : block->icons) {
        SpritePtr sprite = Resources::LoadSprite(icon.spritePath);
        PictureQuad q;
        // Icon rectangles are relative to the block's corner. Icons keep their own colours and
        // only fade with the text.
        q.dst = {x + icon.rect.x, y + icon.rect.y, icon.rect.w, icon.rect.h};
        q.color = {1, 1, 1, text.color.a};
        if (!DrawPicture(ctx.sdl, *ctx.textures, *sprite, q)) ++counts.placeholders;
    }
    ++counts.texts;
}

}  // namespace

// The list holds bare pointers and owns nothing, so it must be used before an element in it is
// destroyed.
void GatherInterface(std::vector<UIElement*>& elements) {
    elements.clear();
    UIInput::ForEachInDrawOrder([&](UIElement& e) {
        if (e.enabled) elements.push_back(&e);
    });
}

// List order is painting order: later elements cover earlier ones. Elements that are neither
// UIImage nor UIText draw nothing.
void DrawInterface(const FrameContext& ctx, const std::vector<UIElement*>& elements, DrawCounts& counts) {
    for (UIElement* e : elements) {
        if (auto* img = dynamic_cast<UIImage*>(e)) DrawImage(ctx, *img, counts);
        else if (auto* text = dynamic_cast<UIText*>(e)) DrawText(ctx, *text, counts);
    }
}

}  // namespace engine::render
