#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

struct SDL_Surface;

namespace engine {

// A picture file read into memory as 8-bit RGBA, for checking screenshots without SDL in the caller.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // row by row, 4 bytes a pixel
    struct Pixel {
        uint8_t r, g, b, a;
    };
    Pixel At(int x, int y) const;
};

// Reads a PNG (or any format SDL_image knows); on failure `error` says why.
std::optional<Image> LoadImageFile(const std::string& path, std::string* error = nullptr);

// Rasterised pictures kept on disk, so a start does not rasterise again what an earlier one did. A file is
// named by a hash of the picture's source and the raster's size, and checked (size, header, checksum) when read:
// a truncated or damaged one counts as absent and is written again.
std::string RasterCachePath(const std::string& cacheDir, const std::string& source, int width, int height);
// An RGBA32 surface of exactly `width` x `height`, or null.
SDL_Surface* ReadRasterCache(const std::string& path, int width, int height);
// Written under a temporary name, then renamed into place; false when that failed (it only costs time later).
bool WriteRasterCache(const std::string& path, SDL_Surface* surface);

}  // namespace engine
