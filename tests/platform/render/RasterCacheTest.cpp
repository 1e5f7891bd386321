/*
 * Checks the disk cache of rasterised pictures: what is written comes back unchanged, the file
 * name depends on source and size, and a damaged file counts as a miss. The RasterCache fixture
 * writes one valid entry before each test. RasterCacheDamage reuses it, spoils the file in one way
 * per case, expects a null read, and then writes the entry again to show that the cache recovers.
 * Surfaces that are read back belong to the caller and are freed here.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/render/ImageFile.h"

namespace {

namespace fs = std::filesystem;

// A 40×30 picture whose every pixel differs from its neighbours, so a shifted or damaged copy shows.
SDL_Surface* Pattern() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
    auto* p = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // Rows are pitch bytes apart, which may be more than 4 × width.
            uint8_t* px = p + y * s->pitch + 4 * x;
            // The factors keep the values within a byte: 39 × 6 = 234 and 29 × 8 = 232. Alpha
            // varies as well, from 255 down to 216, so losing it would show.
            px[0] = static_cast<uint8_t>(x * 6);
            px[1] = static_cast<uint8_t>(y * 8);
            px[2] = static_cast<uint8_t>(x ^ y);
            px[3] = static_cast<uint8_t>(255 - x);
        }
    return s;
}

// Compares row by row, because the two surfaces may have different pitches and the padding carries
// no picture. Both must use four bytes per pixel.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch, static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

class RasterCache : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("tl-raster-cache-" + std::to_string(::getpid()));
    std::string path;
    SDL_Surface* picture = nullptr;
    void SetUp() override {
        // The folder is removed and not made again here, so the cache code has to create it.
        fs::remove_all(dir);
        path = engine::RasterCachePath(dir.string(), "<svg/>", 40, 30);
        picture = Pattern();
        ASSERT_TRUE(engine::WriteRasterCache(path, picture));
    }
    void TearDown() override {
        SDL_FreeSurface(picture);
        fs::remove_all(dir);
    }
};

TEST_F(RasterCache, AKeptRasterComesBackPixelForPixel) {
    SDL_Surface* back = engine::ReadRasterCache(path, 40, 30);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SamePixels(back, picture));
    SDL_FreeSurface(back);
    // No temporary file is left beside it.
    int files = 0;
    // Each regular file adds one, so a leftover temporary file would make it 2.
    for (auto& e : fs::directory_iterator(fs::path(path).parent_path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(RasterCache, TheNameFollowsTheSourceAndTheSize) {
    EXPECT_EQ(engine::RasterCachePath(dir.string(), "<svg/>", 40, 30), path);
    // A single blank in the source is enough for another name.
    EXPECT_NE(engine::RasterCachePath(dir.string(), "<svg />", 40, 30), path);
    EXPECT_NE(engine::RasterCachePath(dir.string(), "<svg/>", 80, 60), path);
    EXPECT_EQ(engine::RasterCachePath("", "<svg/>", 40, 30), "");  // no cache folder: nothing kept
    EXPECT_EQ(engine::ReadRasterCache("", 40, 30), nullptr);
}

// One way to spoil the file at the given path, with the size to ask for afterwards.
struct Damage {
    const char* what;
    std::function<void(const std::string&)> apply;
    int width = 40, height = 30;  // the size asked for when reading back
};

void Resize(const std::string& p, std::uintmax_t size) { fs::resize_file(p, size); }
// XOR with a non-zero value changes the byte whatever it was, for example 0x00 to 0x5a. The offset
// must lie inside the file.
void FlipByte(const std::string& p, std::streamoff at) {
    std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(at);
    char c = 0;
    f.read(&c, 1);
    // Reading moved the position on by one, so without this seek the next byte would be
    // overwritten.
    f.seekp(at);
    c = static_cast<char>(c ^ 0x5a);
    f.write(&c, 1);
}

// The last case leaves the file alone and swaps the sides: 30×40 has as many pixels as 40×30, so
// comparing the amount of data would not catch it.
const Damage DAMAGES[] = {
    {"truncated in the pixels", [](const std::string& p) { Resize(p, fs::file_size(p) - 100); }},
    {"truncated in the header", [](const std::string& p) { Resize(p, 10); }},
    {"empty", [](const std::string& p) { Resize(p, 0); }},
    {"one pixel byte changed", [](const std::string& p) { FlipByte(p, static_cast<std::streamoff>(fs::file_size(p) / 2)); }},
    {"the magic changed", [](const std::string& p) { FlipByte(p, 0); }},
    {"a byte too many", [](const std::string& p) { std::ofstream(p, std::ios::app | std::ios::binary) << 'x'; }},
    {"gone", [](const std::string& p) { fs::remove(p); }},
    {"another size asked for", [](const std::string&) {}, 30, 40},
};

class RasterCacheDamage : public RasterCache, public ::testing::WithParamInterface<Damage> {};

TEST_P(RasterCacheDamage, IsAMissNeverAWrongPicture) {
    GetParam().apply(path);
    EXPECT_EQ(engine::ReadRasterCache(path, GetParam().width, GetParam().height), nullptr) << GetParam().what;
    // Written again, it is good again.
    ASSERT_TRUE(engine::WriteRasterCache(path, picture));
    SDL_Surface* back = engine::ReadRasterCache(path, 40, 30);
    ASSERT_NE(back, nullptr) << GetParam().what;
    SDL_FreeSurface(back);
}

INSTANTIATE_TEST_SUITE_P(Cases, RasterCacheDamage, ::testing::ValuesIn(DAMAGES));

}  // namespace
