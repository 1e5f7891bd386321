/*
 * Draws a whole frame in two steps and reads it back on request. PrepareFrame gathers the scene,
 * has missing pictures rasterised and reduces what would be seen to a digest; DrawPrepared then
 * paints background, world and interface from the gathered lists. The still front part of the
 * world list can be kept in a ground texture, so that only the rest is painted anew. prepared_
 * carries state from the first step to the second, and lastDigest_ from one frame to the next.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/FrameContext.h"
#include "platform/render/GroundCache.h"
#include "platform/render/SizedCopies.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureCache.h"

namespace engine {
namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Renderer::Renderer(SDL_Renderer* sdl)
    : sdl_(sdl),
      textures_(std::make_unique<render::TextureCache>(sdl)),
      texts_(std::make_unique<render::TextCache>(sdl)),
      items_(std::make_unique<render::FrameItems>()),
      ground_(std::make_unique<render::GroundCache>(sdl)) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    IMG_Init(IMG_INIT_PNG);
}

Renderer::~Renderer() = default;

// A failed or empty size query falls back to the reference size, so callers can scale by and
// allocate from w and h without meeting a zero.
void Renderer::OutputSize(int& w, int& h) const {
    w = h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) {
        w = static_cast<int>(Letterbox::kRefWidth);
        h = static_cast<int>(Letterbox::kRefHeight);
    }
}

Letterbox Renderer::CurrentLetterbox() const {
    int w, h;
    OutputSize(w, h);
    return Letterbox::Fit(w, h);
}

Rect Renderer::ContentRect() const { return CurrentLetterbox().content; }

Vector2 Renderer::WindowToReference(int x, int y) const {
    return CurrentLetterbox().WindowToReference(static_cast<float>(x), static_cast<float>(y));
}

render::FrameContext Renderer::Context() const {
    render::FrameContext ctx;
    ctx.sdl = sdl_;
    ctx.textures = textures_.get();
    ctx.texts = texts_.get();
    ctx.box = CurrentLetterbox();
    ctx.time = static_cast<float>(Time::time);
    return ctx;
}

bool Renderer::PrepareFrame() {
    render::FrameContext ctx = Context();
    Prepared& p = prepared_;
    // Whole pixels for the clip so nothing bleeds onto the bars.
    const Rect& c = ctx.box.content;
    // Rounds to the nearest pixel. Output 1366 x 768 has scale 0.7111 and content x 0.33, width
    // 1365.33, so the clip starts at 0 and is 1365 wide, leaving one bar column on the right.
    p.clip = {static_cast<int>(std::floor(c.x + 0.5f)), static_cast<int>(std::floor(c.y + 0.5f)),
              static_cast<int>(std::floor(c.w + 0.5f)), static_cast<int>(std::floor(c.h + 0.5f))};
    OutputSize(p.width, p.height);
    p.background = Camera::main().background;

    // What everything is drawn over and through.
    render::FrameDigest frame;
    for (int v : {p.width, p.height, p.clip.x, p.clip.y, p.clip.w, p.clip.h}) frame.Add(v);
    for (float v : {p.background.r, p.background.g, p.background.b}) frame.Add(v);

    // One walk of the scene; then a pass that only finds the pictures this frame lacks, so they rasterise
    // together in parallel, and sums up what the frame shows.
    render::GatherWorld(items_->world);
    render::GatherInterface(items_->interface);
    // Two digests: frame holds what affects the whole picture and later helps decide whether the
    // ground texture can stay; digest starts as its copy and also takes in the single pictures and
    // texts.
    render::FrameDigest digest = frame;
    render::DrawCounts collected;
    ctx.collecting = true;
    ctx.digest = &digest;
    ctx.itemDigests = &itemDigests_;
    textures_->BeginCollecting();
    render::DrawWorld(ctx, items_->world, collected);
    render::DrawInterface(ctx, items_->interface, collected);
    // Rasterising must finish before RasterCount is read below, or this frame's new pictures would
    // be missing from the digest.
    textures_->FinishCollecting();
    // A picture rasterised just now may look different from the placeholder drawn for it before.
    frame.Add(textures_->RasterCount());
    digest.Add(frame.value);
    p.frameDigest = frame.value;
    p.ready = true;
    // lastDigest_ is an optional: while empty it differs from any value, so the first frame counts
    // as changed.
    const bool changed = lastDigest_ != digest.value;
    lastDigest_ = digest.value;
    return changed;
}

bool Renderer::DrawFrame(bool onlyIfChanged) {
    // PrepareFrame overwrites lastDigest_, so the earlier state is saved first. It runs even for
    // an unconditional draw, because DrawPrepared paints from the lists it gathers.
    std::optional<uint64_t> before = lastDigest_;
    if (!PrepareFrame() && onlyIfChanged && before) return false;
    DrawPrepared();
    return true;
}

void Renderer::DrawPrepared() {
    // A prepared frame is used once: the flag is cleared so that a second call gathers afresh
    // instead of painting from old item lists.
    if (!prepared_.ready) PrepareFrame();
    Prepared& p = prepared_;
    p.ready = false;
    render::FrameContext ctx = Context();
    const SDL_Rect clip{p.clip.x, p.clip.y, p.clip.w, p.clip.h};
    const Color bg = p.background;
    const auto ground = groundCache_ ? ground_->Decide(itemDigests_, p.frameDigest, p.width, p.height)
                                     : render::GroundCache::Plan{};
    // ground.cached counts leading items of this list. With 100 items and 60 cached, the first 60
    // come from the texture and the other 40 are drawn over it.
    const std::span<const render::WorldItem> world(items_->world);
    render::DrawCounts counts;
    if (ground.redraw) {
        // The still bottom of the world, over the background, into its texture.
        SDL_SetRenderTarget(sdl_, ground_->Texture());
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
        SDL_RenderFillRect(sdl_, &clip);
        SDL_RenderSetClipRect(sdl_, &clip);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        render::DrawWorld(ctx, world.first(ground.cached), counts);
        SDL_RenderSetClipRect(sdl_, nullptr);
        SDL_SetRenderTarget(sdl_, nullptr);
        // Kept for frames that reuse the texture, so the statistics still include its pictures.
        // counts is then zeroed because these are added back below: 50 in the ground and 10 above
        // give 60 on both kinds of frame.
        groundCounts_ = {};
        groundCounts_.sprites = counts.sprites;
        groundCounts_.particles = counts.particles;
        groundCounts_.trails = counts.trails;
        groundCounts_.placeholders = counts.placeholders;
        counts = {};
    }

    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    // Black bars only where there are bars: the background covers the rest (a whole-screen fill is not free
    // in software).
    if (clip.x > 0 || clip.y > 0 || clip.x + clip.w < p.width || clip.y + clip.h < p.height) {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
    }
    if (ground.cached > 0) {
        // The texture already contains the background and uses the output's coordinates, so clip
        // is both source and destination.
        SDL_RenderCopy(sdl_, ground_->Texture(), &clip, &clip);
    } else {
        SDL_SetRenderDrawColor(sdl_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
        SDL_RenderFillRect(sdl_, &clip);
    }
    SDL_RenderSetClipRect(sdl_, &clip);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);

    render::DrawWorld(ctx, world.subspan(ground.cached), counts);
    if (ground.cached > 0) {
        counts.sprites += groundCounts_.sprites;
        counts.particles += groundCounts_.particles;
        counts.trails += groundCounts_.trails;
        counts.placeholders += groundCounts_.placeholders;
    }
    render::DrawInterface(ctx, items_->interface, counts);
    SDL_RenderSetClipRect(sdl_, nullptr);
    texts_->EndFrame();
    textures_->EndFrame();

    stats_.sprites = counts.sprites;
    stats_.particles = counts.particles;
    stats_.trails = counts.trails;
    stats_.images = counts.images;
    stats_.texts = counts.texts;
    stats_.placeholders = counts.placeholders;
    stats_.textures = textures_->TextureCount();
    stats_.textBlocks = texts_->BlockCount();
    stats_.rasterisations = textures_->RasterCount();
    stats_.tintedCopies = textures_->VariantCount();
    stats_.sizedCopies = textures_->Sized().Count();
    stats_.sizedCopiesMade = textures_->Sized().Made();
    stats_.groundItems = ground.cached;
    stats_.groundPictures = ground.cached > 0 ? static_cast<size_t>(groundCounts_.sprites + groundCounts_.particles + groundCounts_.trails) : 0;
    stats_.groundRedraws = ground_->Redraws();
}

// A lost render target has no usable pixels although the scene may be unchanged, so the ground has
// to be drawn again.
void Renderer::TargetsLost() {
    ground_->Drop();
    Invalidate();
}

void Renderer::SetCaches(bool ground, bool sizedCopies) {
    groundCache_ = ground;
    if (!ground) ground_->Drop();
    textures_->Sized().enabled = sizedCopies;
}

// Capture reads what was drawn last, without drawing, so the wanted frame must be drawn before
// this call.
bool Renderer::SaveScreenshot(const std::string& pngPath, std::string& error) {
    auto img = Capture(error);
    if (!img) {
        error = "screenshot: " + error;
        return false;
    }
    // The surface borrows img's pixels and does not own them, so img must outlive shot.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(img->rgba.data(), img->width, img->height, 32, img->width * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        error = std::string("screenshot: ") + SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(shot, pngPath.c_str()) == 0;
    if (!ok) error = "screenshot: cannot write " + pngPath + ": " + IMG_GetError();
    SDL_FreeSurface(shot);
    return ok;
}

std::optional<Image> Renderer::Capture(std::string& error) {
    int w, h;
    OutputSize(w, h);
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) != 0) {
        error = std::string("reading the frame failed: ") + SDL_GetError();
        return std::nullopt;
    }
    // Blending can leave other alpha values in the target; setting each pixel's fourth byte makes
    // the picture opaque.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

}  // namespace engine
