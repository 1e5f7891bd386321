// The unit catalogue: the packaged data file and how a bad one is reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <unistd.h>

#include "battle/UnitDescription.h"
#include "meta/AchievementManager.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "support/StoreFixture.h"

namespace fs = std::filesystem;
using U = UnitDescription::units;

namespace {

// One well-formed record; `extra` adds or overrides keys.
std::string Record(int type, const std::string& extra = "") {
    // The extra text is pasted between the type number and the closing brace, so it must begin
    // with its own comma, as in ,"health":9. A key given twice takes its later value.
    return R"({"name":"Unit )" + std::to_string(type) +
           R"(","cost":1,"health":4,"armor":0,"strength":2,"range":3,"description":"d","icon":"UI/units/x",)"
           R"("prefab":"Prefabs/Units/X","type":)" +
           std::to_string(type) + extra + "}";
}

// A throw-away --assets style overlay holding its own Config/unit-stats.json.
class CatalogueTest : public support::StoreFixture {
protected:
    // The catalogue is static and outlives a test, so it is dropped before each one; otherwise the
    // first test's units would still be loaded and the file written here would not be read.
    void SetUp() override {
        StoreFixture::SetUp();
        UnitDescription::Reset();
        overlay = Overlay();
    }
    // Undone in reverse order: the catalogue goes first, then the base fixture's own set-up.
    void TearDown() override {
        UnitDescription::Reset();
        StoreFixture::TearDown();
    }
    void Write(const std::string& text) { WriteAsset("Config/unit-stats.json", text); }
    // The message of the error the loading raised (empty when it loaded).
    static std::string LoadError() {
        // Only runtime errors are turned into text. Another kind of exception passes through and
        // fails the test, so the loader has to keep reporting bad data this way.
        try {
            UnitDescription::Initialize();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return {};
    }

    // The overlay's root folder, kept so that a test can make it the only place resources are
    // looked up.
    fs::path overlay;
};

}  // namespace

TEST_F(CatalogueTest, PackagedFileDefinesAllTypesInOrder) {
    // Leaves the overlay out, so this test reads the file that ships with the game.
    engine::Resources::SetRoots({engine::Resources::PackagedRoot()});
    const auto& keys = UnitDescription::GetKeys();
    ASSERT_EQ(keys.size(), 31u);
    // The types run from 1 to 31 without a gap and in file order; 0 is not a unit. Adding a unit
    // means changing both counts here.
    for (int i = 0; i < 31; ++i) EXPECT_EQ(static_cast<int>(keys[static_cast<size_t>(i)]), i + 1);
    std::set<std::string> names;
    for (auto type : keys) {
        const auto& d = UnitDescription::GetUnitDescription(type);
        EXPECT_EQ(d.type, type);
        EXPECT_FALSE(d.name.empty());
        EXPECT_FALSE(d.description.empty());
        EXPECT_TRUE(names.insert(d.name).second) << "names are distinct: " << d.name;
        EXPECT_GT(d.health, 0) << d.name;
        EXPECT_GE(d.armor, 0) << d.name;
        EXPECT_GE(d.cost, 1) << d.name;
        // A unit dearer than the largest squad could never be placed.
        EXPECT_LE(d.cost, 12) << d.name << " must fit a squad of 12";
        std::string slug(UnitDescription::GetTypeName(type));
        // The cast to unsigned char is needed because tolower is undefined for a negative char.
        for (auto& ch : slug) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // Both paths follow from the type's name: TANK gives UI/units/tank for the icon and
        // Prefabs/Units/Tank for the prefab. Renaming a type therefore means renaming its assets
        // too.
        EXPECT_EQ(d.iconPath, "UI/units/" + slug);
        std::string cap = slug;
        cap[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cap[0])));
        EXPECT_EQ(d.prefab, "Prefabs/Units/" + cap);
    }
    using A = AchievementManager::ID;
    // The complete list of locked units. The loop below also requires every other type to have no
    // achievement, so a new lock in the data file must be added here.
    const std::map<U, A> locks{{U::MACHINEGUN, A::UPGRADE_3_SHOTGUNS}, {U::GRENADIER, A::UPGRADE_7_BAZOOKAS},
                               {U::FIRETANK, A::UPGRADE_15_TANKS}, {U::SPECIALIST, A::BEAT_FINAL_BOSS},
                               {U::FLAK, A::UPGRADE_10_SPECIALISTS}};
    for (auto type : keys) {
        const auto& d = UnitDescription::GetUnitDescription(type);
        auto it = locks.find(type);
        if (it == locks.end())
            EXPECT_FALSE(d.achievement.has_value()) << d.name;
        else
            EXPECT_EQ(d.achievement, it->second) << d.name;
    }
    // Armour shrugs off small arms: a rifle shot is the minimum against a tank.
    EXPECT_GE(UnitDescription::GetUnitDescription(U::TANK).armor, UnitDescription::GetUnitDescription(U::SOLDIER).strength);
}

TEST_F(CatalogueTest, UndefinedTypesAreAnError) {
    Write("[" + Record(1) + "]");
    // Two ways to ask for a type the file does not define: the getter throws, the finder returns
    // null. VOID is refused in the same way as a real type that has no record.
    EXPECT_THROW(UnitDescription::GetUnitDescription(U::VOID), std::runtime_error);
    EXPECT_THROW(UnitDescription::GetUnitDescription(U::TANK), std::runtime_error);
    EXPECT_EQ(UnitDescription::FindUnitDescription(U::TANK), nullptr);
    // The throw itself is checked above; this second call is there to read the message, which must
    // name the missing type.
    try {
        UnitDescription::GetUnitDescription(U::TANK);
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("TANK"), std::string::npos) << e.what();
    }
}

TEST_F(CatalogueTest, LoadsOnceOnFirstAccess) {
    Write("[" + Record(1) + "]");
    // Writing the file loads nothing; the first getter below does.
    EXPECT_FALSE(UnitDescription::IsInitialized());
    EXPECT_EQ(UnitDescription::GetUnitDescription(U::SOLDIER).health, 4);
    Write("[" + Record(1, R"(,"health":9)") + "]");  // not read again
    EXPECT_EQ(UnitDescription::GetUnitDescription(U::SOLDIER).health, 4);
}

TEST_F(CatalogueTest, FractionalNumbersAreTruncatedTowardZero) {
    // Truncation goes toward zero, so armor -1.5 becomes -1 and not -2, and health 4.99 becomes 4
    // without rounding up. The type and the achievement are cut the same way: 1.7 is the
    // rifleman's type 1 and 3.9 is achievement 3. A negative armor is accepted, unlike a negative
    // cost, health or range.
    Write(R"([{"name":"A","cost":2.9,"health":4.99,"armor":-1.5,"strength":0.2,"range":3.0,"description":"d",)"
          R"("icon":"UI/units/x","prefab":"P","type":1.7,"achievement":3.9}])");
    const auto& d = UnitDescription::GetUnitDescription(U::SOLDIER);
    EXPECT_EQ(d.cost, 2);
    EXPECT_EQ(d.health, 4);
    EXPECT_EQ(d.armor, -1);
    EXPECT_EQ(d.strength, 0);
    EXPECT_EQ(d.range, 3);
    EXPECT_EQ(d.achievement, AchievementManager::ID::UPGRADE_3_SHOTGUNS);
}

// One broken catalogue. The name becomes part of the test's name, and the mentions are pieces of
// text that must all appear in the message.
struct BadFile {
    const char* name;
    std::string text;
    std::vector<std::string> mentions;  // the message names the file and the element
};

// Takes the overlay and the resets from the catalogue fixture and adds one bad file as parameter,
// so every file gets a freshly reset catalogue.
class BadCatalogueTest : public CatalogueTest, public ::testing::WithParamInterface<BadFile> {};

// A failed load must leave nothing behind: the catalogue stays uninitialized, each access tries
// again, and a repaired file then loads in the same process.
TEST_P(BadCatalogueTest, StopsTheLoadingAndRetriesNextTime) {
    const auto& c = GetParam();
    Write(c.text);
    std::string error = LoadError();
    ASSERT_FALSE(error.empty()) << c.name;
    EXPECT_NE(error.find("Config/unit-stats"), std::string::npos) << error;
    for (auto& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error.substr(0, 300);
    EXPECT_LT(error.size(), 400u) << "a bad value is echoed as a short prefix";
    EXPECT_FALSE(UnitDescription::IsInitialized());
    // The file is still the bad one here, so this access has to fail again rather than hand out an
    // empty or half-filled list.
    EXPECT_THROW(UnitDescription::GetKeys(), std::runtime_error) << "the next access tries again";

    Write("[" + Record(1) + "," + Record(4) + "]");
    EXPECT_EQ(LoadError(), "");
    EXPECT_TRUE(UnitDescription::IsInitialized());
    // Exactly the two new records. In the repeated-type case, types 1 and 2 were read before the
    // error, and a left-over type 2 would show up here.
    EXPECT_EQ(UnitDescription::GetKeys(), (std::vector<U>{U::SOLDIER, U::TANK})) << "a fresh catalogue";
}

// The type row uses 0, just below the first valid type. The long name has 100000 bytes and the
// message reports 99936 more, so 64 are kept. Elements are counted from 0, which makes the
// repeated type element 2. The function at the end names each case after its row, so row names
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, BadCatalogueTest,
    ::testing::Values(
        BadFile{"not_json", "[{\"name\": ", {"not valid JSON"}},
        BadFile{"root_not_array", "{\"name\":\"x\"}", {"array"}},
        BadFile{"element_not_object", "[3]", {"element 0"}},
        BadFile{"missing_key", R"([{"name":"Rifleman","cost":1,"health":4,"armor":0,"strength":2,"description":"d",)"
                               R"("icon":"i","prefab":"p","type":1}])",
                {"element 0", "Rifleman", "\"range\""}},
        BadFile{"wrong_kind", "[" + std::string(R"({"name":"A","cost":"one","health":4,"armor":0,"strength":2,"range":3,)"
                                                R"("description":"d","icon":"i","prefab":"p","type":1})") + "]",
                {"\"cost\""}},
        BadFile{"repeated_type", "[" + Record(1) + "," + Record(2) + "," +
                                     R"({"name":"Again","cost":1,"health":4,"armor":0,"strength":2,"range":3,)"
                                     R"("description":"d","icon":"i","prefab":"p","type":1})" + "]",
                {"element 2", "Again", "SOLDIER"}},
        BadFile{"type_outside_the_enum", "[" + Record(0) + "]", {"element 0"}},
        BadFile{"negative_health", R"([{"name":"Ghost","cost":1,"health":-4,"armor":0,"strength":2,"range":3,)"
                                   R"("description":"d","icon":"i","prefab":"p","type":1}])",
                {"element 0", "Ghost", "\"health\" is -4"}},
        BadFile{"negative_cost", R"([{"name":"Free","cost":-2,"health":4,"armor":0,"strength":2,"range":3,)"
                                 R"("description":"d","icon":"i","prefab":"p","type":1}])",
                {"element 0", "Free", "\"cost\" is -2"}},
        BadFile{"negative_range", R"([{"name":"Blind","cost":1,"health":4,"armor":0,"strength":2,"range":-1,)"
                                  R"("description":"d","icon":"i","prefab":"p","type":1}])",
                {"element 0", "Blind", "\"range\" is -1"}},
        BadFile{"huge_name_is_cut", "[{\"name\":\"" + std::string(100000, 'N') +
                                        R"(","cost":-1,"health":4,"armor":0,"strength":2,"range":3,)"
                                        R"("description":"d","icon":"i","prefab":"p","type":1}])",
                {"element 0", "(+99936 bytes)", "\"cost\" is -1"}},
        BadFile{"achievement_not_a_number", "[" + Record(1, R"(,"achievement":"three")") + "]",
                {"\"achievement\""}}),
    [](const ::testing::TestParamInfo<BadFile>& tp) { return std::string(tp.param.name); });

TEST_F(CatalogueTest, MissingFileIsReported) {
    // With the packaged root still in the list, the lookup would fall back to the shipped file and
    // nothing would be missing.
    engine::Resources::SetRoots({overlay});  // nothing packaged behind the overlay
    std::string error = LoadError();
    EXPECT_NE(error.find("Config/unit-stats"), std::string::npos) << error;
    EXPECT_FALSE(UnitDescription::IsInitialized());
    // The same roots now find a file, so a missing catalogue is retried like a broken one.
    Write("[" + Record(2) + "]");
    EXPECT_EQ(UnitDescription::GetKeys().size(), 1u);
}

// Follows one locked unit through three states: not earned, completed, and announced. Only the
// last one unlocks it.
TEST_F(CatalogueTest, UnlockFollowsTheAnnouncedAchievement) {
    Write("[" + Record(1) + "," + Record(14, R"(,"achievement":3)") + "]");
    auto& achievements = AchievementManager::GetInstance();
    // The achievement manager is shared by the whole process, so progress made by an earlier test
    // has to be cleared before the first check.
    achievements.ResetSession();
    const auto& free = UnitDescription::GetUnitDescription(U::SOLDIER);
    // The reference is taken once and asked again after each step, so the answer has to come from
    // the achievement's present state and not from a value stored at loading.
    const auto& locked = UnitDescription::GetUnitDescription(U::MACHINEGUN);
    EXPECT_TRUE(free.IsUnlocked()) << "no achievement: always unlocked";
    EXPECT_FALSE(locked.IsUnlocked());

    auto* a = achievements.GetAchievement(AchievementManager::ID::UPGRADE_3_SHOTGUNS);
    ASSERT_NE(a, nullptr);
    // Setting the progress to the target completes the achievement but does not announce it; that
    // takes the separate call below.
    a->SetProgress(a->target);
    ASSERT_TRUE(a->IsCompleted());
    EXPECT_FALSE(locked.IsUnlocked()) << "completed this session, not announced yet";
    a->ProcessUnlock();
    EXPECT_TRUE(locked.IsUnlocked());
    // Takes the progress back, so that later tests in this process do not start with this
    // achievement reached.
    achievements.ResetSession();
}
