/*
 * Turns picture files into plain RGBA bytes and keeps rasterised surfaces on disk between runs.
 * RasterCachePath derives a file name from source and size; ReadRasterCache and WriteRasterCache
 * then share one layout, a RasterHeader followed by tightly packed pixels. An empty cache
 * directory gives an empty path, which the other two refuse at once, so caching is then off. The
 * checksum covers the packed pixels on both sides, so row padding must not get into it.
 */
#include "platform/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/digest/FastHash.h"

namespace engine {
namespace {

// Version 1. The rasteriser's version is part of each file's name: a newer one rasterises afresh.
constexpr char kRasterMagic[8] = {'T', 'L', 'R', 'G', 'B', 'A', '1', '\0'};

// Copied to and from disk as raw bytes, so its layout is the file format: change a field and
// kRasterMagic must change too, so that older files are refused.
struct RasterHeader {
    char magic[8];
    uint32_t width, height;
    uint64_t checksum;  // FastHash of the pixels
};

}  // namespace

Image::Pixel Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // With width 4, pixel (2, 1) starts at byte (1 * 4 + 2) * 4 = 24. The cast makes the whole
    // product size_t, so large pictures do not overflow int.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

std::optional<Image> LoadImageFile(const std::string& path, std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        if (error) *error = path + ": " + IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = path + ": " + SDL_GetError();
        return std::nullopt;
    }
    Image img;
    img.width = rgba->w;
    img.height = rgba->h;
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    SDL_LockSurface(rgba);
    // SDL may pad rows, so pitch can exceed width * 4; copying row by row leaves the padding out.
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&img.rgba[static_cast<size_t>(y) * img.width * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(img.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

std::string RasterCachePath(const std::string& cacheDir, const std::string& source, int width, int height) {
    if (cacheDir.empty()) return {};
    char name[96];
    std::snprintf(name, sizeof name, "%016llx-%dx%d-img%d.%d.%d.rgba", static_cast<unsigned long long>(FastHash(source.data(), source.size())),
                  width, height, SDL_IMAGE_MAJOR_VERSION, SDL_IMAGE_MINOR_VERSION, SDL_IMAGE_PATCHLEVEL);
    return (std::filesystem::path(cacheDir) / "pictures" / name).string();
}

SDL_Surface* ReadRasterCache(const std::string& path, int width, int height) {
    if (path.empty() || width <= 0 || height <= 0) return nullptr;
    std::ifstream f(path, std::ios::binary);
    if (!f) return nullptr;
    RasterHeader h{};
    f.read(reinterpret_cast<char*>(&h), sizeof h);
    if (!f || std::memcmp(h.magic, kRasterMagic, sizeof kRasterMagic) != 0 || h.width != static_cast<uint32_t>(width) ||
        h.height != static_cast<uint32_t>(height))
        return nullptr;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    std::error_code ec;
    // The size must match before anything is allocated or read.
    if (std::filesystem::file_size(path, ec) != sizeof h + bytes || ec) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // The pixels are read in one go and hashed as one block, which only fits a surface without row
    // padding; a padded one counts as a miss.
    bool ok = s->pitch == width * 4;
    if (ok) {
        SDL_LockSurface(s);
        f.read(static_cast<char*>(s->pixels), static_cast<std::streamsize>(bytes));
        ok = f && FastHash(s->pixels, bytes) == h.checksum;
        SDL_UnlockSurface(s);
    }
    if (!ok) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool WriteRasterCache(const std::string& path, SDL_Surface* surface) {
    if (path.empty() || !surface) return false;
    // A converted copy belongs to this function and is freed below; the caller's own surface is
    // not.
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    const int w = rgba->w, h = rgba->h;
    std::string pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, '\0');
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * w * 4], static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(rgba);
    if (rgba != surface) SDL_FreeSurface(rgba);

    RasterHeader header{};
    std::memcpy(header.magic, kRasterMagic, sizeof kRasterMagic);
    header.width = static_cast<uint32_t>(w);
    header.height = static_cast<uint32_t>(h);
    header.checksum = FastHash(pixels.data(), pixels.size());
    static std::atomic<unsigned> counter{0};
    // The process id keeps running processes apart and the counter keeps calls within one apart,
    // so writers do not share a temporary file. It lies beside the target because a rename works
    // only within one file system.
    const std::string temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    std::error_code ec;
    // The result is not tested here: without the directory the stream fails to open, and the check
    // below returns false.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(&header), sizeof header);
        f.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
        if (!f) {
            f.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // The rename replaces an existing file in one step, so a reader finds the old file or the new
    // one, not a half-written mix.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
