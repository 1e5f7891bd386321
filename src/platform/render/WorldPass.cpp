/*
 * Draws the sprites, particles and trails of the world through the main camera. GatherWorld walks
 * the live objects and leaves a list sorted by sorting order; DrawWorld takes such a list, fixes
 * the camera once in a CameraView and sends each item to the drawer for its kind. The list holds
 * raw component pointers, so it must be used before those components go away. When the context
 * carries digests, the drawers also feed them the values that decide what is drawn.
 */
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/Camera.h"
#include "platform/Effects.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "platform/render/FrameContext.h"
#include "platform/render/PictureDraw.h"

namespace engine::render {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Clamped before rounding, so a colour above 1 becomes 255 and does not wrap.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Counter-clockwise with y pointing up: (1, 0) turned by 90 degrees gives (0, 1).
Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0.0f) return v;
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// World units to output pixels through the main camera: 1 unit per cell, orthographicSize half the height.
struct CameraView {
    Vector2 center;
    float rotation = 0;   // the shake's roll, degrees
    float unitPx = 100;   // output pixels per world unit
    Letterbox box;

    explicit CameraView(const Letterbox& b) : box(b) {
        const Camera& cam = Camera::main();
        center = cam.ViewCenter();
        rotation = cam.shakeRotation;
        // Keeps the division below finite when the camera size is zero or negative.
        float size = cam.orthographicSize > 0.001f ? cam.orthographicSize : 0.001f;
        // The view is twice orthographicSize high: at size 5 it spans 10 units, so one unit is a
        // tenth of the reference height, times the letterbox scale.
        unitPx = Letterbox::kRefHeight / (2.0f * size) * box.scale;
    }
    // Undoes the camera's roll around its centre, then flips y because output pixels count
    // downwards. With a 1000x600 content box at the origin, 60 pixels per unit and no roll, a
    // point 2 right and 1 up of the centre lands on (620, 240).
    Vector2 ToOutput(Vector2 world) const {
        Vector2 d = Rotate(world - center, -rotation);
        return {box.content.x + box.content.w * 0.5f + d.x * unitPx, box.content.y + box.content.h * 0.5f - d.y * unitPx};
    }
};

// Returns before counting or adding to the digest when there is no sprite, or when it is too
// small, out of view or fully transparent.
void DrawSprite(const FrameContext& ctx, const CameraView& view, SpriteRenderer& sr, DrawCounts& counts) {
    if (!sr.sprite) return;
    const Sprite& sprite = *sr.sprite;
    Transform& t = sr.transform();
    Vector3 pos = t.position();
    Vector3 ls = t.lossyScale();

    // drawSize replaces the sprite's own size only when both sides are positive.
    Vector2 base = (sr.drawSize.x > 0 && sr.drawSize.y > 0) ? sr.drawSize : sprite.WorldSize();
    float sx = ls.x * sr.animSx, sy = ls.y * sr.animSy;
    // A flip and a negative scale cancel out: flipX with a scale of -1 draws unmirrored. The size
    // below therefore uses absolute scales.
    bool fx = sr.flipX != (sx < 0), fy = sr.flipY != (sy < 0);
    float w = base.x * std::abs(sx) * view.unitPx, h = base.y * std::abs(sy) * view.unitPx;
    if (w <= 0.01f || h <= 0.01f) return;

    // Clip offsets are authored facing right: a mirrored sprite recoils and leans the other way.
    float rot = t.rotation();
    // Mirroring one axis reverses the sense of a turn; mirroring both amounts to a half turn and
    // keeps it.
    float animRot = (sr.flipX != sr.flipY) ? -sr.animRot : sr.animRot;
    Vector2 offset = Rotate({sr.flipX ? -sr.animDx : sr.animDx, sr.flipY ? -sr.animDy : sr.animDy}, rot);
    Vector2 anchor = view.ToOutput(pos.xy() + offset);

    // Nothing of it can reach the view: skip (the software renderer pays for every copy).
    float reach = w + h;
    // The width plus the height is never less than the diagonal, so with the pivot inside the
    // picture the test holds at any angle: 30x40 has a diagonal of 50 and a reach of 70.
    const Rect& vis = ctx.box.content;
    if (anchor.x + reach < vis.x || anchor.x - reach > vis.x + vis.w || anchor.y + reach < vis.y ||
        anchor.y - reach > vis.y + vis.h)
        return;

    // The pivot mirrors with the picture, so the same spot of the art stays on the anchor: 0.25
    // becomes 0.75 when flipped.
    float px = fx ? 1.0f - sprite.pivot.x : sprite.pivot.x;
    float py = fy ? 1.0f - sprite.pivot.y : sprite.pivot.y;

    PictureQuad q;
    q.dst = {anchor.x - px * w, anchor.y - py * h, w, h};
    // Relative to the corner of dst, so it falls exactly on the anchor and the picture turns about
    // its pivot.
    q.center = {px * w, py * h};
    // World angles grow counter-clockwise but output y points down, hence the minus sign. An
    // object at 30 degrees under a camera rolled by 10 gets -20.
    q.angle = -(rot + animRot - view.rotation);
    q.flipX = fx;
    q.flipY = fy;

    Color c = sr.color;
    c.a *= sr.animAlpha;
    float outline = sr.material.GetFloat("_OutlineWidth");
    // Tints multiply over all materials. Once one of them sets the glitch it stays on, and the
    // last glitch material decides the speed.
    auto applyMaterial = [&](const Material& m) {
        if (!m.def) return;
        c = Mul(c, m.def->tint);
        if (m.def->effect == "glitch") {
            q.glitch = true;
            q.glitchSpeed = m.GetFloat("_Speed", 1.0f);
        }
    };
    applyMaterial(sr.material);
    for (const Material& m : sr.extraMaterials) {
        applyMaterial(m);
        // The widest outline wins; widths are not added up.
        outline = std::max(outline, m.GetFloat("_OutlineWidth"));
    }
    // Tested only after the materials, since a tint can bring the alpha to zero.
    if (c.a <= 0.0f) return;
    q.color = c;
    q.outlinePx = OutlineReferencePixels(outline) * ctx.box.scale;
    q.glitchTime = ctx.time;
    if (ctx.digest) AddToDigest(*ctx.digest, &sprite, q);
    // A false result counts as a placeholder, and the sprite is still counted as drawn.
    if (!DrawPicture(ctx.sdl, *ctx.textures, sprite, q)) ++counts.placeholders;
    ++counts.sprites;
}

void DrawParticles(const FrameContext& ctx, const CameraView& view, ParticleSystem& ps, DrawCounts& counts) {
    const auto& parts = ps.particles();
    if (parts.empty()) return;
    const Sprite* sprite = ps.sprite.get();  // none: a soft dot; missing: the placeholder like any picture
    // Falls back to a square when there is no sprite or its height is zero.
    float aspect = sprite && sprite->size.y > 0 ? sprite->size.x / sprite->size.y : 1.0f;
    Texture dot = sprite ? Texture{} : ctx.textures->Dot();
    for (const auto& p : parts) {
        // Runs from 0 at birth to 1 at the end of life; a particle without a lifetime shows its
        // end state.
        float k = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
        float size = (ps.startSize + (ps.endSize - ps.startSize) * k) * view.unitPx;
        Color c = Lerp(ps.startColor, ps.endColor, k);
        if (size <= 0.2f || c.a <= 0.0f) continue;
        // `size` is the longer side: 40 with an aspect of 2 gives 40x20, and with 0.5 gives 20x40.
        float w = size * (aspect >= 1 ? 1 : aspect), h = size * (aspect >= 1 ? 1 / aspect : 1);
        Vector2 at = view.ToOutput(p.pos);
        PictureQuad q;
        q.dst = {at.x - w * 0.5f, at.y - h * 0.5f, w, h};
        q.center = {w * 0.5f, h * 0.5f};
        q.angle = -(p.rotation - view.rotation);
        q.color = c;
        if (ctx.digest) AddToDigest(*ctx.digest, sprite, q);
        // The dot texture is already at hand, so in a collecting pass the digest entry is all a
        // dot needs.
        if (ctx.collecting && !sprite) continue;
        if (sprite) {
            if (!DrawPicture(ctx.sdl, *ctx.textures, *sprite, q)) ++counts.placeholders;
        } else {
            // The disc looks the same at any angle, so the turn is dropped.
            q.angle = 0;
            DrawTexture(ctx.sdl, ctx.textures, dot, {0, 0, static_cast<float>(dot.width), static_cast<float>(dot.height)}, q);
        }
        ++counts.particles;
    }
}

// A ribbon through the trail's points, thinning and fading with age.
void DrawTrail(const FrameContext& ctx, const CameraView& view, TrailRenderer& tr, DrawCounts& counts) {
    const auto& pts = tr.points();
    if (pts.size() < 2 || tr.lifetime <= 0) return;
    // A trail uses no picture, so a collecting pass has nothing to prepare. It only records the
    // look, camera and points that shape the ribbon.
    if (ctx.collecting) {
        if (!ctx.digest) return;
        ctx.digest->Add(&tr);
        for (float v : {tr.width, tr.lifetime, tr.color.r, tr.color.g, tr.color.b, tr.color.a, view.center.x, view.center.y,
                        view.rotation, view.unitPx})
            ctx.digest->Add(v);
        for (const auto& p : pts)
            for (float v : {p.pos.x, p.pos.y, p.age}) ctx.digest->Add(v);
        return;
    }
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    verts.reserve(pts.size() * 2);
    for (size_t i = 0; i < pts.size(); ++i) {
        // The direction at a point comes from its two neighbours, which smooths the corners. The
        // first and last points stand in for their missing neighbour.
        Vector2 a = pts[i > 0 ? i - 1 : i].pos, b = pts[i + 1 < pts.size() ? i + 1 : i].pos;
        Vector2 d = b - a;
        float len = d.Length();
        // The unit normal to that direction. Neighbours on the same spot have no direction, so
        // straight up is used instead of dividing by zero.
        Vector2 n = len > 1e-6f ? Vector2{-d.y / len, d.x / len} : Vector2{0, 1};
        float life = std::clamp(1.0f - pts[i].age / tr.lifetime, 0.0f, 1.0f);
        // With a width of 0.4, a point halfway through its lifetime reaches 0.1 to each side, and
        // its alpha is halved too.
        float half = tr.width * 0.5f * life;
        SDL_Color col{Byte(tr.color.r), Byte(tr.color.g), Byte(tr.color.b), Byte(tr.color.a * life)};
        Vector2 l = view.ToOutput(pts[i].pos + n * half), r = view.ToOutput(pts[i].pos - n * half);
        verts.push_back({{l.x, l.y}, col, {0, 0}});
        verts.push_back({{r.x, r.y}, col, {0, 0}});
        if (i > 0) {
            // Each point adds a left vertex at an even index and a right one at the next. For i =
            // 1 the indices are 0, 1, 2 and 1, 3, 2: two triangles sharing the edge 1-2.
            int k = static_cast<int>(i) * 2;
            idx.insert(idx.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
        }
    }
    // Geometry without a texture follows the renderer's draw blend mode, so the fade needs
    // blending switched on here.
    SDL_SetRenderDrawBlendMode(ctx.sdl, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(ctx.sdl, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
    ++counts.trails;
}

}  // namespace

namespace {
// What a component type draws, found once per type: the walk meets hundreds of components a frame, and a
// failed dynamic_cast for each of them costs more than the rest of the walk.
std::optional<WorldItem::Kind> KindOf(Component* c) {
    // Keyed by the type's record itself: hashing a type_index hashes the type's name every time.
    static std::unordered_map<const std::type_info*, std::optional<WorldItem::Kind>> kinds;
    const std::type_info* type = &typeid(*c);
    if (auto it = kinds.find(type); it != kinds.end()) return it->second;
    // An empty result is stored as well, so types that draw nothing also skip the casts next time.
    // The map has no lock: call this from one thread at a time.
    std::optional<WorldItem::Kind> kind;
    if (dynamic_cast<SpriteRenderer*>(c)) kind = WorldItem::Kind::Sprite;
    else if (dynamic_cast<ParticleSystem*>(c)) kind = WorldItem::Kind::Particles;
    else if (dynamic_cast<TrailRenderer*>(c)) kind = WorldItem::Kind::Trail;
    kinds.emplace(type, kind);
    return kind;
}
}  // namespace

void GatherWorld(std::vector<WorldItem>& items) {
    // Clearing keeps the capacity, so a vector reused between frames seldom allocates.
    items.clear();
    items.reserve(World::Get().ObjectCount());
    int seq = 0;
    World::Get().ForEach([&](GameObject& o) {
        if (o.IsDestroyed() || !o.activeInHierarchy()) return;
        for (auto& c : o.components()) {
            if (!c->enabled || !c->IsAlive()) continue;
            Component* comp = c.get();
            auto kind = KindOf(comp);
            if (!kind) continue;
            switch (*kind) {
                case WorldItem::Kind::Sprite:
                    // KindOf has already established the type, so a static_cast is enough here and
                    // in DrawItem.
                    items.push_back({static_cast<SpriteRenderer*>(comp)->sortingOrder, seq++, *kind, comp});
                    break;
                case WorldItem::Kind::Particles:
                    if (auto* ps = static_cast<ParticleSystem*>(comp); !ps->particles().empty())
                        items.push_back({ps->sortingOrder, seq++, *kind, comp});
                    break;
                case WorldItem::Kind::Trail:
                    // Same minimum as in DrawTrail: a ribbon needs two points.
                    if (auto* tr = static_cast<TrailRenderer*>(comp); tr->points().size() >= 2)
                        items.push_back({tr->sortingOrder, seq++, *kind, comp});
                    break;
            }
        }
    });
    // std::sort does not keep equal elements in order. The sequence number breaks ties by walk
    // order, so items with the same sorting order do not swap places between frames.
    std::sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
}

namespace {
void DrawItem(const FrameContext& ctx, const CameraView& view, const WorldItem& it, DrawCounts& counts) {
    switch (it.kind) {
        case WorldItem::Kind::Sprite: DrawSprite(ctx, view, *static_cast<SpriteRenderer*>(it.component), counts); break;
        case WorldItem::Kind::Particles: DrawParticles(ctx, view, *static_cast<ParticleSystem*>(it.component), counts); break;
        case WorldItem::Kind::Trail: DrawTrail(ctx, view, *static_cast<TrailRenderer*>(it.component), counts); break;
    }
}
}  // namespace

void DrawWorld(const FrameContext& ctx, std::span<const WorldItem> items, DrawCounts& counts) {
    CameraView view(ctx.box);
    // Without a list for per-item digests, the items work on the caller's context directly.
    if (!ctx.digest || !ctx.itemDigests) {
        for (const WorldItem& it : items) DrawItem(ctx, view, it, counts);
        return;
    }
    ctx.itemDigests->clear();
    // A copy of the context, so each item can write to its own digest while the caller's pointer
    // stays as it was.
    FrameContext one = ctx;
    for (const WorldItem& it : items) {
        FrameDigest d;
        one.digest = &d;
        DrawItem(one, view, it, counts);
        // Pushed for items that drew nothing too, so entry i belongs to items[i]. A sprite moving
        // about out of view leaves its value unchanged.
        ctx.itemDigests->push_back(d.value);
        ctx.digest->Add(d.value);
    }
}

}  // namespace engine::render
