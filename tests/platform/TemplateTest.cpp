// Templates from JSON files: what an instance gets, the nesting limit, and a changed file read anew.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Animator.h"
#include "platform/Effects.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Each test writes template files into a temporary overlay folder, instantiates them by path and
// inspects the objects that come out.
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::InitForTests(1);
        // The process id keeps test programs running side by side out of each other's folder.
        // Tests within one process share the path, so it is emptied before use.
        overlay_ = fs::temp_directory_path() / ("tl-template-test-" + std::to_string(getpid()));
        fs::remove_all(overlay_);
        fs::create_directories(overlay_ / "Prefabs");
        UseOverlay();
    }
    void TearDown() override {
        World::Get().DestroyAll();
        // With an error code, a failed removal is ignored instead of throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(overlay_, ec);
    }
    // Lists the overlay ahead of the packaged assets, which still supply what the tests don't
    // write, such as the UI/money-icon sprite. Called again with the same roots, it also makes
    // changed files be read anew.
    void UseOverlay() { Resources::SetRoots({overlay_, Resources::PackagedRoot()}); }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be read straight after.
        std::ofstream(overlay_ / "Prefabs" / (name + ".prefab.json")) << text;
    }
    // A chain of `depth` nested children under the root, each named by its depth.
    static std::string Chain(int depth) {
        // Built from the inside out: the deepest object comes first, then each pass wraps the text
        // in its parent. Chain(1) gives d0 with the single child d1, so a depth of n describes n +
        // 1 objects.
        std::string text = R"({"name": "d)" + std::to_string(depth) + R"(", "sortingOrder": 3})";
        for (int d = depth - 1; d >= 0; --d)
            text = R"({"name": "d)" + std::to_string(d) + R"(", "sortingOrder": 3, "children": [)" + text + "]}";
        return text;
    }
    fs::path overlay_;
};

TEST_F(TemplateTest, EveryInstanceGetsTheFileSettings) {
    Write("Puff", R"({"name": "Puff", "tag": "vfx", "position": [1, 2], "scale": [2, 3], "rotation": 45,
                      "sprite": "UI/money-icon", "sortingOrder": 7, "color": [1, 0, 0, 0.5], "flipX": true,
                      "oneShot": true, "particles": {"rate": 4, "gravity": [0, -1]}, "trail": {"width": 0.5},
                      "children": [{"name": "Shadow", "sortingOrder": 2}, {"position": [0, 1]}]})");
    // The second copy shows that making the first neither used up nor altered the template's
    // settings.
    for (int copy = 0; copy < 2; ++copy) {
        SCOPED_TRACE(copy);
        GameObject* o = Prefabs::Instantiate("Prefabs/Puff", {5, 5, 0});
        EXPECT_EQ(o->name, "Puff");
        EXPECT_EQ(o->tag, "vfx");
        EXPECT_FLOAT_EQ(o->transform().position().x, 5.0f);  // the instantiation's position wins
        EXPECT_FLOAT_EQ(o->transform().localScale.y, 3.0f);
        EXPECT_FLOAT_EQ(o->transform().localRotation, 45.0f);
        auto* sr = o->GetComponent<SpriteRenderer>();
        ASSERT_NE(sr, nullptr);
        ASSERT_NE(sr->sprite, nullptr);
        EXPECT_EQ(sr->sprite->path, "UI/money-icon");
        EXPECT_EQ(sr->sortingOrder, 7);
        EXPECT_FLOAT_EQ(sr->color.g, 0.0f);
        EXPECT_FLOAT_EQ(sr->color.a, 0.5f);
        EXPECT_TRUE(sr->flipX);
        EXPECT_NE(o->GetComponent<OneShotAnimation>(), nullptr);
        auto* ps = o->GetComponent<ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        EXPECT_FLOAT_EQ(ps->rate, 4.0f);
        EXPECT_FLOAT_EQ(ps->gravity.y, -1.0f);
        auto* tr = o->GetComponent<TrailRenderer>();
        ASSERT_NE(tr, nullptr);
        EXPECT_FLOAT_EQ(tr->width, 0.5f);
        ASSERT_EQ(o->transform().childCount(), 2);
        EXPECT_EQ(o->transform().GetChild(0)->gameObject()->name, "Shadow");
        EXPECT_EQ(o->transform().GetChild(0)->gameObject()->GetComponent<SpriteRenderer>()->sortingOrder, 2);
        // The second child has no name in the file and gets the default one. With only a position
        // set, it gets no SpriteRenderer either.
        EXPECT_EQ(o->transform().GetChild(1)->gameObject()->name, "Child");
        EXPECT_EQ(o->transform().GetChild(1)->gameObject()->GetComponent<SpriteRenderer>(), nullptr);
    }
}

TEST_F(TemplateTest, NestingDeeperThanEightLevelsMakesOneEmptyObjectAndStops) {
    struct Case {
        int depth;
        int objects;       // made by one instantiation
        bool lastIsEmpty;  // the deepest object made has no picture
    };
    // The root d0 is level 0. Depth 8 gives d0 to d8, nine objects, all with pictures. At depth 9
    // the tenth, d9, keeps its name but gets no SpriteRenderer. Depth 12 ends at the same d9, and
    // d10 to d12 are never made.
    for (const Case& c : {Case{3, 4, false}, Case{8, 9, false}, Case{9, 10, true}, Case{12, 10, true}}) {
        SCOPED_TRACE(c.depth);
        const std::string name = "Chain" + std::to_string(c.depth);
        Write(name, Chain(c.depth));
        // Objects from earlier cases stay in the world until teardown, so only the growth in the
        // count is compared.
        const size_t before = World::Get().ObjectCount();
        GameObject* o = Prefabs::Instantiate("Prefabs/" + name, {});
        EXPECT_EQ(World::Get().ObjectCount() - before, static_cast<size_t>(c.objects));
        GameObject* last = o;
        while (last->transform().childCount() > 0) last = last->transform().GetChild(0)->gameObject();
        EXPECT_EQ(last->name, "d" + std::to_string(c.objects - 1));
        EXPECT_EQ(last->GetComponent<SpriteRenderer>() == nullptr, c.lastIsEmpty);
    }
}

TEST_F(TemplateTest, AFileChangedInAnOverlayIsReadAgainWhenTheAssetsAreSetAgain) {
    Write("Marker", R"({"sortingOrder": 1})");
    EXPECT_EQ(Prefabs::Instantiate("Prefabs/Marker", {})->GetComponent<SpriteRenderer>()->sortingOrder, 1);
    Write("Marker", R"({"sortingOrder": 2})");
    // The path and the roots are the same as before; setting them again is what brings in the new
    // sortingOrder.
    UseOverlay();
    EXPECT_EQ(Prefabs::Instantiate("Prefabs/Marker", {})->GetComponent<SpriteRenderer>()->sortingOrder, 2);
}

}  // namespace
