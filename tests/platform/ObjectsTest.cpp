/*
 * Drives objects, components, handles, scenes and transforms through Engine frames and checks when
 * each change takes effect. The tests depend on a fixed step of 0.02 s of game time, so a frame of
 * 0.02 s at scale 1 holds one fixed step. Destruction and ordinary scene loads are requests that a
 * later frame carries out, which is why handles are read both before and after a frame.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/World.h"

using namespace engine;

namespace {

// Appends "id:hook" to a list owned by the test, so the list has to outlive the component.
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    std::string id;
    // Only this hook checks for null: AddComponent returns before the test can set log, while the
    // other hooks run in later frames.
    void Awake() override { if (log) log->push_back(id + ":awake"); }
    void Start() override { log->push_back(id + ":start"); }
    void FixedUpdate() override { log->push_back(id + ":fixed"); }
    void Update() override { log->push_back(id + ":update"); }
    void OnDestroy() override { log->push_back(id + ":destroy"); }
};

struct Counter : Component {
    int fixed = 0, frames = 0;
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++frames; }
};

class ObjectsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::InitForTests(1); }
};

// The third frame adds nothing but "r:destroy": an object marked for destruction gets no further
// fixed step or update.
TEST_F(ObjectsTest, StartRunsOnceBeforeTheFirstStepAndDestroyHookRuns) {
    std::vector<std::string> log;
    GameObject* o = CreateObject("o");
    auto* r = o->AddComponent<Recorder>();
    r->log = &log;
    r->id = "r";
    Engine::Get().Frame(0.02f);
    Engine::Get().Frame(0.02f);
    Destroy(o);
    Engine::Get().Frame(0.02f);
    std::vector<std::string> expected = {"r:start", "r:fixed", "r:update", "r:fixed", "r:update", "r:destroy"};
    EXPECT_EQ(log, expected);
}

// Destroying the parent must also clear the handles to its child and to the child's component,
// though neither was destroyed by name.
TEST_F(ObjectsTest, HandlesReadAsGoneAfterDestructionIncludingChildrenAndDelays) {
    GameObject* parent = CreateObject("parent");
    GameObject* child = CreateObject("child", &parent->transform());
    auto* comp = child->AddComponent<Counter>();
    Ref<GameObject> hp(parent), hc(child);
    Ref<Counter> hcomp(comp);
    GameObject* delayed = CreateObject("delayed");
    Ref<GameObject> hd(delayed);

    Destroy(parent);
    Destroy(delayed, 0.1f);
    EXPECT_TRUE(hp) << "destruction takes effect at the end of the step";
    Engine::Get().Frame(0.02f);
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hcomp);
    EXPECT_EQ(hcomp.Get(), nullptr);
    EXPECT_TRUE(hd);
    // The frame before gave 0.02 s and this gives 0.1 s more, which together pass the 0.1 s delay.
    Engine::Get().RunFor(0.1f);
    EXPECT_FALSE(hd);
}

TEST_F(ObjectsTest, DelayedDestructionWaitsInGameTime) {
    Ref<GameObject> h(CreateObject("x"));
    Destroy(h.Get(), 0.1f);
    Time::timeScale = 0;
    // Fifty frames are one real second, ten times the delay, yet at scale 0 they add no game time.
    for (int i = 0; i < 50; ++i) Engine::Get().Frame(0.02f);
    EXPECT_TRUE(h) << "paused game time holds a delayed destruction";
    Time::timeScale = 1;
    Engine::Get().RunFor(0.12f);
    EXPECT_FALSE(h);
}

TEST_F(ObjectsTest, FixedStepAccountingFollowsGameTime) {
    auto* c = CreateObject("c")->AddComponent<Counter>();
    // 60 frames of 1/60 s at scale 1: one second, 50 fixed steps.
    for (int i = 0; i < 60; ++i) Engine::Get().Frame(1.0f / 60.0f);
    // One second divided by steps of 0.02 s makes 50.
    EXPECT_EQ(c->fixed, 50);
    EXPECT_EQ(c->frames, 60);
    // Scale 2: 30 real frames of 1/60 s are one second of game time.
    Time::timeScale = 2;
    for (int i = 0; i < 30; ++i) Engine::Get().Frame(1.0f / 60.0f);
    // 30 frames of 1/60 s at scale 2 add another second, so 50 more steps.
    EXPECT_EQ(c->fixed, 100);
    // Scale 0: frames go on, fixed steps do not.
    Time::timeScale = 0;
    for (int i = 0; i < 30; ++i) Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(c->fixed, 100);
    // Frames are counted at every scale: 60 + 30 + 30.
    EXPECT_EQ(c->frames, 120);
}

TEST_F(ObjectsTest, SceneChangeKeepsOnlyProcessWideObjects) {
    SceneManager::Register("TestA", [] { CreateObject("sceneA"); });
    SceneManager::Register("TestB", [] { CreateObject("sceneB"); });
    // With true the scene is loaded at once, so "sceneA" can be found below without running a
    // frame.
    SceneManager::LoadScene("TestA", true);
    GameObject* keeper = CreateObject("keeper");
    GameObject* keptChild = CreateObject("keptChild", &keeper->transform());
    // Only the parent is marked; the child has to survive through it.
    World::Get().DontDestroyOnLoad(keeper);
    Ref<GameObject> a(World::Get().FindByName("sceneA")), k(keeper), kc(keptChild);
    ASSERT_TRUE(a);
    SceneManager::LoadScene("TestB");
    EXPECT_TRUE(a) << "a load waits for the end of the frame";
    Engine::Get().Frame(0.02f);
    EXPECT_FALSE(a);
    EXPECT_TRUE(k);
    EXPECT_TRUE(kc);
    EXPECT_NE(World::Get().FindByName("sceneB"), nullptr);
    EXPECT_EQ(SceneManager::ActiveScene(), "TestB");
}

// The parent scales the child's offset (1, 0) to (2, 0), turns it by 90 degrees to (0, 2) and adds
// its own position (2, 1), giving (2, 3).
TEST_F(ObjectsTest, TransformHierarchyComposesPositionScaleAndRotation) {
    GameObject* p = CreateObject("p");
    p->transform().localPosition = {2, 1, 0};
    p->transform().localScale = {2, 2, 1};
    p->transform().localRotation = 90;
    GameObject* c = CreateObject("c", &p->transform());
    c->transform().localPosition = {1, 0, 0};
    Vector3 w = c->transform().position();
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.y, 3, 1e-5);
    // Setting a world position must undo the parent's transform: the offset (3, 4) turned back is
    // (4, -3), and halved it is the local position (2, -1.5).
    c->transform().SetPosition({5, 5, 0});
    EXPECT_NEAR(c->transform().position().x, 5, 1e-4);
    EXPECT_NEAR(c->transform().position().y, 5, 1e-4);
    // Re-parenting keeps the world position.
    c->transform().SetParent(nullptr);
    // Without a parent, local and world position are the same, so x reads 5; a local value left
    // untouched would still read 2.
    EXPECT_NEAR(c->transform().localPosition.x, 5, 1e-4);
}

}  // namespace
