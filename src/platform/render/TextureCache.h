#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Resources.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine::render {

struct Texture {
    SDL_Texture* handle = nullptr;
    int width = 0, height = 0;
    SDL_Surface* pixels = nullptr;  // kept for the software renderer only: tinted variants are made from it
    explicit operator bool() const { return handle != nullptr; }
};

// Pictures turned into textures. An SVG is rasterised at the size it covers on screen, rounded up to a
// power-of-two bucket (so a resize or a bobbing scale does not rasterise again every frame), and kept per
// (file, bucket). PNGs load once at their own size.
class SizedCopies;

class TextureCache {
public:
    static constexpr int kMinBucket = 16;
    static constexpr int kMaxBucket = 2048;

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture for drawing with its longer side about `screenPixels` long. Empty when the picture is
    // missing or unreadable: draw Checker() instead.
    Texture Get(const Sprite& sprite, float screenPixels);
    // The same picture in solid white with its own alpha (outlines tint it).
    Texture Silhouette(const Sprite& sprite, float screenPixels);
    Texture Checker();  // magenta and black squares: the missing-picture placeholder
    Texture Dot();      // a soft white disc for particles without a picture

    // The texture to draw for a tint. The software renderer blits tinted or faded copies about five times
    // slower than plain ones, so there the tint is baked into a cached variant (drawn untinted); elsewhere
    // this is the texture itself and the caller tints it.
    Texture Modulated(const Texture& base, Color tint, bool& baked);
    bool IsSoftware() const { return software_; }
    SizedCopies& Sized() { return *sized_; }  // software renderer: pictures at their drawn size
    void EndFrame();  // drops tinted variants and sized copies not drawn for a while

    // Collecting: Get and Silhouette only note which SVG rasters the frame lacks (and return nothing for them);
    // FinishCollecting rasterises those on worker threads and uploads them, so a scene full of new pictures
    // costs one parallel batch instead of a long line of single rasterisations.
    void BeginCollecting() { collecting_ = true; }
    bool Collecting() const { return collecting_; }
    void FinishCollecting();

    static int Bucket(float screenPixels, int maxTextureSize = kMaxBucket);
    size_t TextureCount() const;
    size_t VariantCount() const { return variants_.size(); }
    size_t RasterCount() const { return rasterCount_; }  // SVG rasterisations done so far

private:
    struct FileEntry {
        std::string key;    // the file
        std::string bytes;  // SVG source kept so another bucket needs no disk read
        bool isSvg = false;
        bool broken = false;
        std::map<int, Texture> textures, silhouettes;
    };
    struct Request {
        FileEntry* entry;
        std::string file, path;
        Vector2 size;
        int bucket;
        bool silhouette;
    };
    FileEntry* Entry(const Sprite& sprite);
    SDL_Surface* Rasterise(FileEntry& e, const Sprite& sprite, int bucket);
    void Queue(FileEntry& e, const Sprite& sprite, int bucket, bool silhouette);
    Texture Lookup(const Sprite& sprite, float screenPixels, bool silhouette);
    Texture Upload(SDL_Surface* surface);
    template <class Pixel>
    Texture Generate(int n, Pixel pixel);

    struct Variant {
        Texture texture;
        long long lastUse = 0;
    };
    struct VariantKey {
        SDL_Texture* base;
        uint32_t rgba;
        bool operator==(const VariantKey&) const = default;
    };
    struct VariantHash {
        size_t operator()(const VariantKey& k) const {
            return std::hash<const void*>()(k.base) ^ (static_cast<size_t>(k.rgba) * 0x9e3779b97f4a7c15ull);
        }
    };

    SDL_Renderer* renderer_;
    bool software_ = false;
    int maxTextureSize_ = kMaxBucket;
    std::unordered_map<VariantKey, Variant, VariantHash> variants_;
    bool collecting_ = false;
    std::vector<Request> pending_;
    long long frame_ = 0;
    std::unordered_map<std::string, std::unique_ptr<FileEntry>> files_;
    std::unordered_map<const Sprite*, FileEntry*> bySprite_;  // spares a path copy per picture per frame
    Texture checker_, dot_;
    std::unique_ptr<SizedCopies> sized_;
    size_t rasterCount_ = 0;
};

}  // namespace engine::render
