#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The libraries the game core asks the loader for at start (its NEEDED entries).
std::string NeededLibraries() {
    const std::string core = (std::filesystem::path(TRENCHLINE_BINARY).parent_path() / "libtrenchline-core.so").string();
    std::string out;
    if (FILE* p = popen(("readelf -d '" + core + "' 2>&1").c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p))
            if (std::string line(buf); line.find("(NEEDED)") != std::string::npos) out += line;
        pclose(p);
    }
    return out;
}

// Uploads (and their signatures) and sound come after the first frame, so the loader maps none of their
// libraries, nor their dozens of dependencies, before it.
TEST(CoreLibraries, NeitherCurlNorCryptoNorTheMixerLoadsAtStart) {
    const std::string needed = NeededLibraries();
    ASSERT_NE(needed.find("libSDL2-2.0"), std::string::npos) << "readelf gave no list: " << needed;
    EXPECT_EQ(needed.find("libcurl"), std::string::npos) << needed;
    EXPECT_EQ(needed.find("SDL2_mixer"), std::string::npos) << needed;
    EXPECT_EQ(needed.find("libcrypto"), std::string::npos) << needed;
}

}  // namespace
