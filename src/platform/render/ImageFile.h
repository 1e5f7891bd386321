#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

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

}  // namespace engine
