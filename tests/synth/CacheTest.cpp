// The render cache: written once, read back exactly, damaged files re-rendered, nothing half-written left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "SynthTestSupport.h"

using namespace engine::synth;
using namespace synthtest;
namespace fs = std::filesystem;

// Gives each test a folder path of its own, made from the process id and the test name, so tests
// running side by side in several processes do not share cache files.
class SynthCache : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("synth-cache-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers but does not create the folder: tests rely on the cache making it, or
        // check that it stays absent.
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::vector<fs::path> Files() const {
        std::vector<fs::path> out;
        // Iterating a missing folder would throw; here it simply counts as no files.
        if (fs::exists(dir_))
            for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path());
        return out;
    }
    Pcm Cached(std::string_view kind, const std::string& text) {
        Pcm pcm;
        std::string error;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(RenderCached(kind, text, dir_.string(), pcm, error)) << error;
        return pcm;
    }

    fs::path dir_;
    const std::string sfx_ = EffectText("Bip");
};

TEST_F(SynthCache, WritesOnceAndReadsBackTheSameSamples) {
    Pcm direct;
    std::string error;
    // The reference is rendered without the cache, so both cached results are compared with
    // something the cache never touched.
    ASSERT_TRUE(RenderEffect(sfx_, direct, error)) << error;

    const Pcm first = Cached("sfx", sfx_);
    // ASSERT, because the next lines index the first file.
    ASSERT_EQ(Files().size(), 1u);
    EXPECT_EQ(Files()[0].string(), CacheFilePath("sfx", sfx_, dir_.string()));
    // A second call that rendered and wrote again would move this time, even if the samples came
    // out the same.
    const auto written = fs::last_write_time(Files()[0]);

    const Pcm second = Cached("sfx", sfx_);
    EXPECT_EQ(first.samples, direct.samples);
    EXPECT_EQ(second.samples, direct.samples);
    EXPECT_EQ(second.channels, direct.channels);
    EXPECT_EQ(second.sampleRate, direct.sampleRate);
    ASSERT_EQ(Files().size(), 1u);  // no second file, no temp file left behind
    EXPECT_EQ(fs::last_write_time(Files()[0]), written);
}

TEST_F(SynthCache, ServesWhatTheCacheFileHolds) {
    // A primed file is used as is: the cache really is read, not silently re-rendered.
    Pcm marker;
    // Five made-up samples that the effect would not render to, so getting them back proves they
    // came from the file.
    marker.channels = 1;
    marker.samples = {1, 2, 3, 4, 5};
    // Nothing has been rendered yet in this test, so the folder has to be made by hand.
    fs::create_directories(dir_);
    std::string error;
    ASSERT_TRUE(WritePcmFile(CacheFilePath("sfx", sfx_, dir_.string()), marker, error)) << error;
    EXPECT_EQ(Cached("sfx", sfx_).samples, marker.samples);
}

TEST_F(SynthCache, DamagedFilesAreRenderedAgainAndReplaced) {
    // This first call also creates the file that the rounds below damage.
    const Pcm good = Cached("sfx", sfx_);
    const std::string path = CacheFilePath("sfx", sfx_, dir_.string());
    const auto size = fs::file_size(path);
    // Each entry damages the same file in turn. Every round relies on the one before having
    // restored it, which also keeps the size taken above valid.
    const std::vector<std::function<void()>> damage = {
        [&] { std::ofstream(path, std::ios::binary | std::ios::trunc) << "not a cache file"; },
        [&] { fs::resize_file(path, size / 2); },  // truncated
        [&] {                                       // one sample flipped
            std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
            // Seven bytes from the end lies within the samples, so the header and the file length
            // stay right and only a check of the contents can notice.
            f.seekp(static_cast<std::streamoff>(size - 7));
            f.put('\x55');
        },
        [&] { std::ofstream(path, std::ios::binary | std::ios::trunc); },  // empty
    };
    for (size_t i = 0; i < damage.size(); ++i) {
        damage[i]();
        EXPECT_EQ(Cached("sfx", sfx_).samples, good.samples) << "damage " << i;
        Pcm reread;
        std::string error;
        // Reads the file directly: correct samples from the cache call alone would not show that
        // the damaged file was replaced.
        EXPECT_TRUE(ReadPcmFile(path, reread, error)) << "damage " << i << ": " << error;
        EXPECT_EQ(reread.samples, good.samples) << "damage " << i;
    }
}

TEST_F(SynthCache, KindTextAndVersionAllNameTheFile) {
    const std::string d = dir_.string();
    EXPECT_NE(CacheFilePath("sfx", sfx_, d), CacheFilePath("music", sfx_, d));
    // One added space gives another name, so the text counts exactly as written, not by what it
    // defines.
    EXPECT_NE(CacheFilePath("sfx", sfx_, d), CacheFilePath("sfx", sfx_ + " ", d));
    EXPECT_EQ(CacheFilePath("sfx", sfx_, d), CacheFilePath("sfx", sfx_, d));
    const std::string name = fs::path(CacheFilePath("sfx", sfx_, d)).filename().string();
    EXPECT_EQ(name.size(), 16u + 4u);  // 64-bit hash in hex + ".pcm"
}

TEST_F(SynthCache, NoCacheDirectoryStillRendersAndAnUnwritableOneDoesNotFail) {
    Pcm pcm;
    std::string error;
    // An empty directory string turns caching off, so nothing may appear on disk.
    ASSERT_TRUE(RenderCached("sfx", sfx_, "", pcm, error)) << error;
    EXPECT_FALSE(pcm.samples.empty());
    EXPECT_FALSE(fs::exists(dir_));

    // A plain file where the directory should be: rendering succeeds, caching is skipped.
    fs::create_directories(dir_.parent_path());
    std::ofstream(dir_.string()) << "in the way";
    Pcm blocked;
    // A folder cannot be created beneath a plain file, whoever runs the test, whereas permission
    // bits would not stop root.
    EXPECT_TRUE(RenderCached("sfx", sfx_, (dir_ / "sub").string(), blocked, error)) << error;
    EXPECT_EQ(blocked.samples, pcm.samples);
    fs::remove(dir_);
}

TEST_F(SynthCache, ErrorsAreNotCached) {
    Pcm pcm;
    std::string error;
    EXPECT_FALSE(RenderCached("sfx", "{ broken", dir_.string(), pcm, error));
    EXPECT_FALSE(error.empty());
    // The text is valid here, so only the unknown kind can fail. The error string still holds the
    // previous message, so finding the kind in it shows it was written anew.
    EXPECT_FALSE(RenderCached("speech", sfx_, dir_.string(), pcm, error));
    EXPECT_NE(error.find("speech"), std::string::npos);
    EXPECT_TRUE(Files().empty());
}

TEST(SynthCacheChecksum, AByteChangedAnywhereInTheSamplesIsCaught) {
    const fs::path dir = fs::temp_directory_path() / ("tl-synth-checksum-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Pcm pcm;
    pcm.channels = 1;
    // 2002 bytes are 62 blocks of 32 and 18 bytes over, so the last two offsets below fall in the
    // tail.
    for (int i = 0; i < 1001; ++i) pcm.samples.push_back(static_cast<int16_t>(i * 37));  // 2002 bytes: a tail too
    const std::string path = (dir / "x.pcm").string();
    std::string error;
    ASSERT_TRUE(WritePcmFile(path, pcm, error)) << error;
    const auto size = static_cast<std::streamoff>(fs::file_size(path));
    // Worked back from the end of the file, so the test does not depend on the size of the header.
    const std::streamoff samplesAt = size - static_cast<std::streamoff>(pcm.samples.size() * sizeof(int16_t));
    // Each of the four word lanes, the middle, and the bytes past the last whole block.
    for (std::streamoff at : {samplesAt, samplesAt + 9, samplesAt + 18, samplesAt + 31, samplesAt + 1000, size - 2,
                              size - 1}) {
        SCOPED_TRACE(at);
        // Written afresh each round, so exactly one byte is wrong at a time.
        ASSERT_TRUE(WritePcmFile(path, pcm, error)) << error;
        {
            // The inner scope closes the stream, so the changed byte is in the file before it is
            // read back.
            std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
            f.seekg(at);
            const char was = static_cast<char>(f.get());
            // Reading moved the position on by one, and a file stream needs a seek between a read
            // and a write.
            f.seekp(at);
            // Flipping a bit of the old value guarantees a change; a fixed byte might happen to
            // match what was there.
            f.put(static_cast<char>(was ^ 0x10));
        }
        Pcm reread;
        EXPECT_FALSE(ReadPcmFile(path, reread, error));
        PcmLayout layout;
        EXPECT_FALSE(CheckPcmFile(path, layout, error));
    }
    fs::remove_all(dir);
}

// The check that lets a track be played from its file reads it a buffer at a time: it must agree with the
// whole-file read, on files of one buffer and of many, with and without a tail.
TEST(SynthCacheChecksum, CheckingInPlaceAgreesWithReading) {
    const fs::path dir = fs::temp_directory_path() / ("tl-synth-check-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "x.pcm").string();
    // From 4 bytes, less than one 32-byte block, up to 512 KiB. The odd counts leave a tail:
    // 100003 samples are 200006 bytes, 6 past the last whole block.
    for (size_t count : {size_t{2}, size_t{1001}, size_t{32768}, size_t{100003}, size_t{262144}}) {
        SCOPED_TRACE(count);
        Pcm pcm;
        // Even counts become stereo and odd ones mono, as an odd number of samples cannot be
        // shared between two channels: 1001 gives 1, 32768 gives 2.
        pcm.channels = 2 - static_cast<int>(count % 2);
        for (size_t i = 0; i < count; ++i) pcm.samples.push_back(static_cast<int16_t>(i * 7919));
        std::string error;
        ASSERT_TRUE(WritePcmFile(path, pcm, error)) << error;
        PcmLayout layout;
        ASSERT_TRUE(CheckPcmFile(path, layout, error)) << error;
        EXPECT_EQ(layout.count, count);
        EXPECT_EQ(layout.channels, pcm.channels);
        EXPECT_EQ(layout.sampleRate, pcm.sampleRate);
        // The samples must run to the very end of the file, with nothing after them.
        EXPECT_EQ(layout.dataOffset + count * sizeof(int16_t), fs::file_size(path));
        // The last sample flipped is caught too.
        {
            std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
            f.seekp(static_cast<std::streamoff>(fs::file_size(path) - 1));
            f.put('\x5a');
        }
        Pcm reread;
        EXPECT_EQ(ReadPcmFile(path, reread, error), CheckPcmFile(path, layout, error));
        fs::resize_file(path, fs::file_size(path) - 2);
        EXPECT_FALSE(CheckPcmFile(path, layout, error));
    }
    fs::remove_all(dir);
}
