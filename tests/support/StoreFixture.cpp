/*
 * Gives each test a fresh engine and, when it first asks for one, a folder of its own data files
 * layered over the packaged assets. Writing an asset creates the overlay, and tear-down undoes it
 * only if it was made.
 */
#include "support/StoreFixture.h"

#include <fstream>

#include <unistd.h>

#include "meta/AchievementManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace fs = std::filesystem;

namespace support {

void StoreFixture::SetUp() {
    engine::Engine::InitForTests(Seed());
    engine::Log::SetQuiet(true);
    engine::Log::ClearMemory();
    AchievementManager::GetInstance().ResetSession();
}

void StoreFixture::TearDown() {
    if (overlay_.empty()) return;
    // The roots are restored before the folder is deleted, so that lookups no longer point into
    // it.
    engine::Resources::SetRoots({engine::Resources::PackagedRoot()});
    std::error_code ec;
    fs::remove_all(overlay_, ec);
    overlay_.clear();
}

const fs::path& StoreFixture::Overlay() {
    if (overlay_.empty()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // A slash would nest folders, and tear-down would remove only the innermost one.
        for (char& c : name)
            if (c == '/') c = '_';  // parameterised tests
        overlay_ = fs::temp_directory_path() / ("trenchline-test-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(overlay_);
        fs::create_directories(overlay_);
        engine::Resources::SetOverlay(overlay_);
    }
    return overlay_;
}

void StoreFixture::WriteAsset(const std::string& relativePath, const std::string& text) {
    fs::path file = Overlay() / relativePath;
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // cache is cleared.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    engine::Resources::ClearCache();  // a file read earlier in the process must be read again
}

}  // namespace support
