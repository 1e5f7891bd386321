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
      items_(std::make_unique<render::FrameItems>()) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    IMG_Init(IMG_INIT_PNG);
}

Renderer::~Renderer() = default;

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

bool Renderer::DrawFrame(bool onlyIfChanged) {
    render::FrameContext ctx;
    ctx.sdl = sdl_;
    ctx.textures = textures_.get();
    ctx.texts = texts_.get();
    ctx.box = CurrentLetterbox();
    ctx.time = static_cast<float>(Time::time);

    // Whole pixels for the clip so nothing bleeds onto the bars.
    const Rect& c = ctx.box.content;
    SDL_Rect clip{static_cast<int>(std::floor(c.x + 0.5f)), static_cast<int>(std::floor(c.y + 0.5f)),
                  static_cast<int>(std::floor(c.w + 0.5f)), static_cast<int>(std::floor(c.h + 0.5f))};
    int ow, oh;
    OutputSize(ow, oh);
    Color bg = Camera::main().background;

    // One walk of the scene; then a pass that only finds the pictures this frame lacks, so they rasterise
    // together in parallel, and sums up what the frame shows.
    render::GatherWorld(items_->world);
    render::GatherInterface(items_->interface);
    render::FrameDigest digest;
    for (int v : {ow, oh, clip.x, clip.y, clip.w, clip.h}) digest.Add(v);
    for (float v : {bg.r, bg.g, bg.b}) digest.Add(v);
    render::DrawCounts counts;
    ctx.collecting = true;
    ctx.digest = &digest;
    textures_->BeginCollecting();
    render::DrawWorld(ctx, items_->world, counts);
    render::DrawInterface(ctx, items_->interface, counts);
    textures_->FinishCollecting();
    ctx.collecting = false;
    ctx.digest = nullptr;
    digest.Add(textures_->RasterCount());  // a picture rasterised anew may look different from its placeholder
    if (onlyIfChanged && lastDigest_ == digest.value) return false;
    lastDigest_ = digest.value;

    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    // Black bars only where there are bars: the background covers the rest (a whole-screen fill is not free
    // in software).
    if (clip.x > 0 || clip.y > 0 || clip.x + clip.w < ow || clip.y + clip.h < oh) {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
    }
    SDL_SetRenderDrawColor(sdl_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderFillRect(sdl_, &clip);
    SDL_RenderSetClipRect(sdl_, &clip);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);

    counts = {};
    render::DrawWorld(ctx, items_->world, counts);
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
    return true;
}

bool Renderer::SaveScreenshot(const std::string& pngPath, std::string& error) {
    auto img = Capture(error);
    if (!img) {
        error = "screenshot: " + error;
        return false;
    }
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
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

}  // namespace engine
