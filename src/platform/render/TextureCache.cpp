/*
 * Loads pictures into SDL textures and owns every texture it caches. A request goes through
 * Lookup: Entry finds the file's record, Bucket picks the raster size, and a miss is rasterised
 * and uploaded at once or, while collecting, queued. FinishCollecting then rasterises the queue on
 * several threads but creates the textures on the calling thread. A file that cannot be read or
 * decoded is marked broken, and later requests for it come back empty. For the software renderer,
 * Modulated keeps tinted copies, which EndFrame ages out.
 */
#include "platform/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/Log.h"
#include "platform/render/ImageFile.h"
#include "platform/render/SizedCopies.h"

namespace engine::render {
namespace {

// Texture is a plain handle struct, so copies share one SDL texture: only the stored copy may be
// freed. The reset at the end makes a second call on the same object do nothing.
void Free(Texture& t) {
    if (t.handle) SDL_DestroyTexture(t.handle);
    if (t.pixels) SDL_FreeSurface(t.pixels);
    t = {};
}

// Rounds to nearest instead of truncating: 0.5 gives 127.5, stored as 128. Clamping first keeps
// out-of-range colours from wrapping in the byte.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Ages are checked on every 30th frame only, so an unused variant goes 121 to 150 frames after its
// last use.
constexpr long long kVariantKeepFrames = 120;

// A raster that took less than this is not worth a file: reading one back costs about as much.
constexpr double kRasterWorthKeepingMs = 2.0;

// Rasterises SVG text so its longer side is `bucket` pixels, or reads the raster an earlier run kept in
// `cacheDir` (empty: no disk cache). Safe on any thread (no SDL state but the error).
SDL_Surface* RasteriseSvg(const std::string& bytes, Vector2 natural, int bucket, const std::string& cacheDir) {
    // The floor of 1 keeps the division below valid for an SVG without a size. A 200x100 picture
    // in bucket 256 gets k = 1.28 and becomes 256x128.
    float sw = std::max(1.0f, natural.x), sh = std::max(1.0f, natural.y);
    float k = static_cast<float>(bucket) / std::max(sw, sh);
    // A very thin picture could round to zero pixels: 4000x1 in bucket 16 has a height of 0.004,
    // raised to 1.
    int w = std::max(1, static_cast<int>(std::lround(sw * k)));
    int h = std::max(1, static_cast<int>(std::lround(sh * k)));
    const std::string kept = RasterCachePath(cacheDir, bytes, w, h);
    if (SDL_Surface* s = ReadRasterCache(kept, w, h)) return s;
    // The clock starts after the disk cache has missed, so only the rasterisation itself is
    // weighed against the threshold.
    const auto start = std::chrono::steady_clock::now();
    // SDL reads straight from `bytes` without copying, so the string must stay unchanged until the
    // stream is closed. The SVG loader leaves closing to the caller.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (s && std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >= kRasterWorthKeepingMs)
        WriteRasterCache(kept, s);
    return s;
}

std::string RasterCacheDir() {
    const auto& dir = Resources::CacheDir();
    return dir.empty() ? std::string() : dir.string();
}

// White with the picture's alpha: the outline tints it.
SDL_Surface* Whitened(SDL_Surface* raw) {
    // RGBA32 fixes the byte order in memory as R, G, B, A on any machine, so the loop can write
    // bytes 0 to 2 and leave alpha alone.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    // Takes ownership of `raw`: it is released even when the conversion failed, so callers must
    // not touch it afterwards.
    SDL_FreeSurface(raw);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = 255;
    }
    SDL_UnlockSurface(s);
    return s;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer)
    : renderer_(renderer), sized_(std::make_unique<SizedCopies>(renderer)) {
    SDL_RendererInfo info;
    // With no renderer, or when the query fails, the defaults stay: not software, and kMaxBucket
    // as the size limit.
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        if (info.max_texture_width > 0 && info.max_texture_height > 0)
            maxTextureSize_ = std::min({kMaxBucket, info.max_texture_width, info.max_texture_height});
    }
}

// Has to run while the renderer is alive, because SDL destroys a renderer's textures along with
// it. Variants own their handles separately from the base pictures, so nothing is freed twice.
TextureCache::~TextureCache() {
    for (auto& [file, e] : files_) {
        for (auto& [b, t] : e->textures) Free(t);
        for (auto& [b, t] : e->silhouettes) Free(t);
    }
    for (auto& [k, v] : variants_) Free(v.texture);
    Free(checker_);
    Free(dot_);
}

// Doubles from kMinBucket until the request is covered: 100 gives 128, while zero or a negative
// size gives 16. The last step is cut to the limit, so with a 1500-pixel maximum a request for
// 1200 returns 1500, not 2048. Infinity and NaN ask for the limit.
int TextureCache::Bucket(float screenPixels, int maxTextureSize) {
    int limit = std::min(kMaxBucket, std::max(kMinBucket, maxTextureSize));
    int b = kMinBucket;
    float need = std::isfinite(screenPixels) ? screenPixels : static_cast<float>(limit);
    while (b < limit && static_cast<float>(b) < need) b *= 2;
    return std::min(b, limit);
}

size_t TextureCache::TextureCount() const {
    size_t n = 0;
    for (auto& [file, e] : files_) n += e->textures.size() + e->silhouettes.size();
    return n;
}

// Looks up by sprite address first, then by file name. Records sit behind unique_ptr, so the raw
// pointers in bySprite_ and pending_ survive a rehash of files_.
TextureCache::FileEntry* TextureCache::Entry(const Sprite& sprite) {
    if (sprite.missing || sprite.file.empty()) return nullptr;
    // The address alone is not enough: a sprite may change its file, or a new one may reuse the
    // address, so the key is compared too.
    if (auto known = bySprite_.find(&sprite); known != bySprite_.end() && known->second->key == sprite.file.native())
        return known->second->broken ? nullptr : known->second;
    const std::string key = sprite.file.string();
    auto it = files_.find(key);
    if (it == files_.end()) {
        auto e = std::make_unique<FileEntry>();
        std::string ext = sprite.file.extension().string();
        // std::tolower is undefined for negative char values, hence the unsigned char parameter.
        // ".SVG" counts as SVG as well.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        e->isSvg = ext == ".svg";
        if (e->isSvg) {
            std::ifstream in(sprite.file, std::ios::binary);
            std::ostringstream ss;
            ss << in.rdbuf();
            e->bytes = ss.str();
            // The stream state catches a file that did not open; the empty check catches one with
            // no content. The broken record is still stored, so the disk is not tried again.
            if (!in || e->bytes.empty()) {
                e->broken = true;
                Log::Once("svg-read:" + key, "Picture \"" + sprite.path + "\" cannot be read: drawing a placeholder");
            }
        }
        e->key = key;
        it = files_.emplace(key, std::move(e)).first;
    }
    bySprite_[&sprite] = it->second.get();
    return it->second->broken ? nullptr : it->second.get();
}

// The caller owns the returned surface. `bucket` matters for SVGs only, and a failure marks the
// whole file broken, not just this bucket.
SDL_Surface* TextureCache::Rasterise(FileEntry& e, const Sprite& sprite, int bucket) {
    SDL_Surface* s = nullptr;
    if (e.isSvg) {
        s = RasteriseSvg(e.bytes, sprite.size, bucket, RasterCacheDir());
        ++rasterCount_;
    } else {
        s = IMG_Load(sprite.file.string().c_str());
    }
    if (!s) {
        e.broken = true;
        Log::Once("raster:" + sprite.file.string(),
                  "Picture \"" + sprite.path + "\" could not be decoded (" + IMG_GetError() + "): drawing a placeholder");
    }
    return s;
}

// Leaves `surface` with the caller. The RGBA copy made for the software renderer is what Modulated
// later tints; if that conversion fails, `pixels` stays null and Modulated hands back the base.
Texture TextureCache::Upload(SDL_Surface* surface) {
    Texture t;
    t.handle = SDL_CreateTextureFromSurface(renderer_, surface);
    if (t.handle) {
        t.width = surface->w;
        t.height = surface->h;
        SDL_SetTextureBlendMode(t.handle, SDL_BLENDMODE_BLEND);
        if (software_) t.pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    } else {
        Log::Once("texture-upload", std::string("A texture could not be created: ") + SDL_GetError());
    }
    return t;
}

// `baked` tells the caller whether the tint is already in the pixels. Whenever the base itself is
// returned it is false, also after a failed copy, so the caller still has to tint.
Texture TextureCache::Modulated(const Texture& base, Color tint, bool& baked) {
    baked = false;
    Uint8 r = Byte(tint.r), g = Byte(tint.g), b = Byte(tint.b), a = Byte(tint.a);
    if (!software_ || !base.pixels || (r == 255 && g == 255 && b == 255 && a == 255)) return base;
    // Rounds alpha to the nearest multiple of 8: 100 becomes 104, 3 becomes 0, and 255 goes to 256
    // and is capped back to 255.
    a = static_cast<Uint8>(std::min(255, ((a + 4) / 8) * 8));  // fades share a few variants
    // Red is widened before the shift because 255 << 24 does not fit a signed int.
    VariantKey key{base.handle, static_cast<uint32_t>(r) << 24 | g << 16 | b << 8 | a};
    if (auto it = variants_.find(key); it != variants_.end()) {
        it->second.lastUse = frame_;
        baked = true;
        return it->second.texture;
    }
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(base.pixels, SDL_PIXELFORMAT_RGBA32, 0);
    if (!copy) return base;
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y) {
        auto* row = static_cast<Uint8*>(copy->pixels) + y * copy->pitch;
        for (int x = 0; x < copy->w; ++x) {
            Uint8* p = row + 4 * x;
            p[0] = static_cast<Uint8>(p[0] * r / 255);
            p[1] = static_cast<Uint8>(p[1] * g / 255);
            p[2] = static_cast<Uint8>(p[2] * b / 255);
            p[3] = static_cast<Uint8>(p[3] * a / 255);
        }
    }
    SDL_UnlockSurface(copy);
    Texture t;
    t.handle = SDL_CreateTextureFromSurface(renderer_, copy);
    if (!t.handle) {
        SDL_FreeSurface(copy);
        return base;
    }
    t.pixels = copy;  // a sized copy may be made from it
    t.width = base.width;
    t.height = base.height;
    SDL_SetTextureBlendMode(t.handle, SDL_BLENDMODE_BLEND);
    SDL_ScaleMode mode;
    // Carries over the base's scale mode, so a tinted checker keeps its crisp squares.
    if (SDL_GetTextureScaleMode(base.handle, &mode) == 0) SDL_SetTextureScaleMode(t.handle, mode);
    // The map owns the handle and pixels from here on; the caller gets a borrowed copy that lasts
    // until EndFrame drops the variant.
    variants_[key] = {t, frame_};
    baked = true;
    return t;
}

void TextureCache::EndFrame() {
    sized_->EndFrame();
    ++frame_;
    if (frame_ % 30 != 0) return;
    for (auto it = variants_.begin(); it != variants_.end();) {
        if (frame_ - it->second.lastUse > kVariantKeepFrames) {
            // Forget needs the handle, and Free resets it to null, so the order matters.
            sized_->Forget(it->second.texture.handle);
            Free(it->second.texture);
            it = variants_.erase(it);
        } else {
            ++it;
        }
    }
}

// The picture, or its silhouette (for outlines), rasterised at the size bucket the screen needs.
Texture TextureCache::Lookup(const Sprite& sprite, float screenPixels, bool silhouette) {
    FileEntry* e = Entry(sprite);
    if (!e) return {};
    auto& cache = silhouette ? e->silhouettes : e->textures;
    // Other formats share key 0: one texture serves every requested size.
    int bucket = e->isSvg ? Bucket(screenPixels, maxTextureSize_) : 0;
    if (auto it = cache.find(bucket); it != cache.end()) return it->second;
    // Only SVGs are deferred; other formats load right here even while collecting. An empty result
    // at this point means not ready yet, not broken.
    if (collecting_ && e->isSvg) {
        Queue(*e, sprite, bucket, silhouette);
        return {};
    }
    SDL_Surface* s = Rasterise(*e, sprite, bucket);
    if (!s) return {};
    // Whitened has already freed the original when it returns null, so there is nothing left to
    // release.
    if (silhouette && !(s = Whitened(s))) return {};
    Texture t = Upload(s);
    SDL_FreeSurface(s);
    // A failed upload is neither cached nor marked broken, so the next request tries again.
    if (t) cache[bucket] = t;
    return t;
}

Texture TextureCache::Get(const Sprite& sprite, float screenPixels) { return Lookup(sprite, screenPixels, false); }

Texture TextureCache::Silhouette(const Sprite& sprite, float screenPixels) { return Lookup(sprite, screenPixels, true); }

// One raster per file, bucket and kind, however many sprites ask for it. The strings and size are
// copied so the request does not depend on the sprite living on.
void TextureCache::Queue(FileEntry& e, const Sprite& sprite, int bucket, bool silhouette) {
    for (const Request& r : pending_)
        if (r.entry == &e && r.bucket == bucket && r.silhouette == silhouette) return;
    pending_.push_back({&e, sprite.file.string(), sprite.path, sprite.size, bucket, silhouette});
}

void TextureCache::FinishCollecting() {
    collecting_ = false;
    if (pending_.empty()) return;
    std::vector<SDL_Surface*> out(pending_.size(), nullptr);
    std::atomic<size_t> next{0};
    const std::string cacheDir = RasterCacheDir();
    auto work = [&] {
        // fetch_add hands each index to exactly one thread, and each thread writes only its own
        // out[i], so no lock is needed as long as pending_ stays unchanged.
        for (size_t i; (i = next.fetch_add(1)) < pending_.size();) {
            const Request& r = pending_[i];
            SDL_Surface* s = RasteriseSvg(r.entry->bytes, r.size, r.bucket, cacheDir);
            out[i] = (s && r.silhouette) ? Whitened(s) : s;
        }
    };
    // hardware_concurrency may return 0 when the count is unknown.
    unsigned hw = std::max(1u, std::thread::hardware_concurrency());
    // One helper per four pictures, leaving a core for the calling thread: 10 pictures on 8 cores
    // give min(2, 7, 7) = 2 helpers. Fewer than four pictures start none.
    size_t workers = std::min<size_t>({pending_.size() / 4, hw > 1 ? hw - 1 : 0, 7});
    std::vector<std::thread> pool;
    try {
        // SDL keeps a thread's error text until told to let it go: these threads are not SDL's own.
        for (size_t i = 0; i < workers; ++i) pool.emplace_back([&] {
            work();
            SDL_TLSCleanup();
        });
    } catch (const std::system_error&) {
        // No threads to be had: the calling thread does it all.
    }
    // The calling thread takes indices too, so the queue is emptied even with no helper or only
    // some of them started.
    work();
    // Joining comes before `out` is read, and a std::thread destroyed while joinable would end the
    // program.
    for (auto& t : pool) t.join();

    rasterCount_ += pending_.size();
    for (size_t i = 0; i < pending_.size(); ++i) {
        Request& r = pending_[i];
        if (!out[i]) {
            r.entry->broken = true;
            // SDL keeps error text per thread, so a worker's reason is not available for this
            // message.
            Log::Once("raster:" + r.file, "Picture \"" + r.path + "\" could not be decoded: drawing a placeholder");
            continue;
        }
        Texture t = Upload(out[i]);
        SDL_FreeSurface(out[i]);
        if (t) (r.silhouette ? r.entry->silhouettes : r.entry->textures)[r.bucket] = t;
    }
    pending_.clear();
}

// A small square texture drawn pixel by pixel: `pixel(x, y, rgba)` fills one RGBA pixel.
template <class Pixel>
Texture TextureCache::Generate(int n, Pixel pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return {};
    SDL_LockSurface(s);
    for (int y = 0; y < n; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < n; ++x) pixel(x, y, row + 4 * x);
    }
    SDL_UnlockSurface(s);
    Texture t = Upload(s);
    SDL_FreeSurface(s);
    return t;
}

Texture TextureCache::Checker() {
    // A failed Generate leaves the stored texture empty, so the next call tries again.
    if (checker_) return checker_;
    checker_ = Generate(8, [](int x, int y, Uint8* p) {
        bool magenta = ((x + y) & 1) == 0;
        p[0] = p[2] = magenta ? 255 : 0;
        p[1] = 0;
        p[3] = 255;
    });
    if (checker_) SDL_SetTextureScaleMode(checker_.handle, SDL_ScaleModeNearest);  // crisp squares
    return checker_;
}

Texture TextureCache::Dot() {
    if (dot_) return dot_;
    constexpr int n = 32;
    dot_ = Generate(n, [](int x, int y, Uint8* p) {
        // Maps pixel centres to -1..1: x = 0 gives -0.96875 and x = 16 gives 0.03125, so the disc
        // is symmetric.
        float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        // Opaque out to two thirds of the radius, then a linear fade to the rim: d = 0.9 gives
        // about 0.3, and the corners beyond 1 clamp to 0.
        float a = std::clamp((1.0f - d) * 3.0f, 0.0f, 1.0f);
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<Uint8>(a * 255);
    });
    return dot_;
}

}  // namespace engine::render
