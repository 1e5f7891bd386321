// The installation's identifier: random, made once, kept in the store, and a bad stored one replaced.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/store/PlayerPrefs.h"

namespace {

using engine::Device;
using engine::PlayerPrefs;

// Accepts exactly 32 lower-case hexadecimal digits; upper case is refused, which the malformed
// cases below rely on.
bool IsId(const std::string& id) {
    return id.size() == 32 &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

class DeviceIdTest : public ::testing::Test {
protected:
    // Each test needs a store without an id, and an empty log so that its log checks see only its
    // own lines.
    void SetUp() override {
        engine::Engine::InitForTests();
        engine::Log::SetQuiet(true);
        engine::Log::ClearMemory();
    }
};

TEST_F(DeviceIdTest, MadeOnceAndKept) {
    ASSERT_FALSE(PlayerPrefs::HasKey(Device::kInstallIdKey));
    const std::string id = Device::UniqueIdentifier();
    EXPECT_TRUE(IsId(id)) << id;
    EXPECT_EQ(PlayerPrefs::GetString(Device::kInstallIdKey), id);
    // The second call must return the stored id, not draw a new one.
    EXPECT_EQ(Device::UniqueIdentifier(), id);
    EXPECT_FALSE(engine::Log::Contains(id)) << "the id is data, never a log line";
}

// An id drawn from the game's seeded source would come out the same twice here, because the second
// start repeats the seed.
TEST_F(DeviceIdTest, AnotherInstallationGetsAnotherId) {
    const std::string first = Device::UniqueIdentifier();
    // A fresh store is a fresh installation; the game's seeded source is reset to the same seed too.
    engine::Engine::InitForTests();
    ASSERT_FALSE(PlayerPrefs::HasKey(Device::kInstallIdKey));
    EXPECT_NE(Device::UniqueIdentifier(), first);
}

// Among the bad values are upper-case digits, 32 characters ending in "g", and 33 valid digits, so
// length and alphabet are each tested alone.
TEST_F(DeviceIdTest, AMalformedStoredIdIsReplacedWithALine) {
    for (const char* stored : {"", "short", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcdeg",
                               "0123456789abcdef0123456789abcdef0"}) {
        PlayerPrefs::SetString(Device::kInstallIdKey, stored);
        engine::Log::ClearMemory();
        const std::string id = Device::UniqueIdentifier();
        EXPECT_TRUE(IsId(id)) << stored;
        EXPECT_NE(id, stored);
        EXPECT_EQ(PlayerPrefs::GetString(Device::kInstallIdKey), id) << stored;
        EXPECT_TRUE(engine::Log::Contains("installation id is malformed")) << stored;
        // Empty text is contained in any string, so its absence from the log cannot be tested.
        if (*stored) {
            EXPECT_FALSE(engine::Log::Contains(stored)) << "the bad value stays out of the log";
        }
    }
}

}  // namespace
