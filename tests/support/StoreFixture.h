#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace support {

// The shared set-up of tests that read and write the store or the data files: a fresh engine with an empty
// in-memory store, a quiet log with an empty memory, achievements of no session; and, on request, a
// throw-away asset overlay (the --assets kind) where a test writes its own data files, removed afterwards.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The seed of the random source; a test class overrides it when its draws matter.
    virtual uint64_t Seed() const { return 1; }

    // Writes `text` to `relativePath` ("Config/unit-stats.json") in this test's overlay, making the overlay and
    // putting it in front of the packaged assets on first use.
    void WriteAsset(const std::string& relativePath, const std::string& text);
    // This test's overlay folder (made on first use).
    const std::filesystem::path& Overlay();

private:
    std::filesystem::path overlay_;
};

}  // namespace support
