#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Letterbox.h"

struct SDL_Renderer;

namespace engine {

namespace render {
class TextureCache;
class TextCache;
struct DrawCounts;
struct FrameItems;
struct FrameContext;
class GroundCache;
}  // namespace render

// Draws a frame of the world (through the main camera) and the interface (the 1920×1080 canvas) with any
// SDL_Renderer: a window's or a software one on a surface. The 16:9 area is letterboxed into the output.
class Renderer {
public:
    struct Stats {
        int sprites = 0, particles = 0, trails = 0, images = 0, texts = 0, placeholders = 0;
        size_t textures = 0, textBlocks = 0, rasterisations = 0, tintedCopies = 0;
        size_t sizedCopies = 0, sizedCopiesMade = 0;  // software renderer: pictures kept at their drawn size
        size_t groundItems = 0;    // world items copied from the ground texture instead of drawn
        size_t groundPictures = 0; // of those, the pictures (the rest drew nothing: empty or out of view)
        size_t groundRedraws = 0;  // times the ground texture was drawn so far
    };

    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to black bars, fills the view with the camera background, draws the world then the interface.
    // Does not present. With `onlyIfChanged`, a frame that would look exactly like the last one drawn is not
    // drawn again (returns false: the output still shows it).
    bool DrawFrame(bool onlyIfChanged = false);
    // DrawFrame in its two halves: what the game does to know what to draw (walk the scene, place every
    // picture, rasterise what is missing; true when the frame differs from the last one), then the drawing.
    bool PrepareFrame();
    void DrawPrepared();
    // Off: every frame draws its ground, and the software renderer scales pictures as it blits (the
    // benchmarks compare both ways).
    void SetCaches(bool ground, bool sizedCopies);
    // The next frame is drawn whatever it looks like (the window was uncovered, resized, or lost its picture).
    void Invalidate() { lastDigest_.reset(); }
    // The renderer lost what was drawn into textures (the ground's among them): it is drawn again.
    void TargetsLost();
    // Reads back what was drawn and writes it as PNG.
    bool SaveScreenshot(const std::string& pngPath, std::string& error);
    // Reads back what was drawn, opaque RGBA (the output's alpha means nothing to a viewer).
    std::optional<Image> Capture(std::string& error);

    // The 16:9 area inside the output, in output pixels (window pixels unless the display is high-DPI).
    Rect ContentRect() const;
    Vector2 WindowToReference(int x, int y) const;
    Letterbox CurrentLetterbox() const;
    void OutputSize(int& w, int& h) const;

    const Stats& LastFrame() const { return stats_; }
    SDL_Renderer* sdl() const { return sdl_; }

private:
    struct Prepared {
        bool ready = false;
        struct {
            int x, y, w, h;
        } clip{0, 0, 0, 0};
        int width = 0, height = 0;
        Color background;
        uint64_t frameDigest = 0;
    };
    render::FrameContext Context() const;

    SDL_Renderer* sdl_;
    std::unique_ptr<render::TextureCache> textures_;
    std::unique_ptr<render::TextCache> texts_;
    std::unique_ptr<render::FrameItems> items_;  // kept between frames so its lists keep their capacity
    std::optional<uint64_t> lastDigest_;
    std::vector<uint64_t> itemDigests_;
    std::unique_ptr<render::GroundCache> ground_;
    Stats groundCounts_;  // what the ground texture holds
    bool groundCache_ = true;
    Prepared prepared_;
    Stats stats_;
};

}  // namespace engine
