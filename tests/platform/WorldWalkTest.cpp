// The world's walks visit only objects that may have a step to run; these cases pin that the order and the
// calls are those of a walk over every object, and what an unwatched world leaves out.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/World.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Stepper : Component {
    std::vector<std::string>* log = nullptr;
    std::string id;
    void Start() override { log->push_back(id + ":start"); }
    void FixedUpdate() override { log->push_back(id + ":fixed"); }
    void Update() override { log->push_back(id + ":update"); }
};

// A component with no steps of its own: its object leaves the walks after one look.
struct Still : Component {};

struct Picture : Component {
    int frames = 0, fixed = 0;
    Picture() { MarkPresentationOnly(); }
    void Update() override { ++frames; }
    void FixedUpdate() override { ++fixed; }
};

class WorldWalkTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::InitForTests(1); }
    void TearDown() override { World::Get().SetUnwatched(false); }

    Stepper* Add(GameObject* o, const std::string& id) {
        auto* s = o->AddComponent<Stepper>();
        s->log = &log;
        s->id = id;
        return s;
    }
    std::vector<std::string> log;
};

TEST_F(WorldWalkTest, AnIdleObjectWokenByANewComponentKeepsItsPlaceInCreationOrder) {
    GameObject* a = CreateObject("a");
    GameObject* b = CreateObject("b");
    GameObject* c = CreateObject("c");
    a->AddComponent<Still>();
    Add(b, "b");
    c->AddComponent<Still>();
    Engine::Get().Frame(0.02f);  // a and c are seen to be idle and leave the walks
    log.clear();
    Add(c, "c");
    Add(a, "a");
    Engine::Get().Frame(0.02f);
    // Started in the order added; then stepped in creation order, a before b before c.
    const std::vector<std::string> expected = {"c:start", "a:start", "a:fixed", "b:fixed", "c:fixed",
                                               "a:update", "b:update", "c:update"};
    EXPECT_EQ(log, expected);
}

TEST_F(WorldWalkTest, ObjectsMadeOrDestroyedDuringAWalkFollowTheWalkOverEveryObject) {
    struct Spawner : Component {
        std::vector<std::string>* log = nullptr;
        GameObject* victim = nullptr;
        bool done = false;
        void FixedUpdate() override {
            if (done) return;
            done = true;
            auto* s = CreateObject("late")->AddComponent<Stepper>();
            s->log = log;
            s->id = "late";
            Destroy(victim);
        }
    };
    GameObject* first = CreateObject("first");
    auto* spawner = first->AddComponent<Spawner>();
    spawner->log = &log;
    GameObject* victim = CreateObject("victim");
    Add(victim, "victim");
    spawner->victim = victim;
    Engine::Get().Frame(0.02f);
    Engine::Get().Frame(0.02f);
    // The victim is gone before its step; the late one waits for its start and the next walk.
    const std::vector<std::string> expected = {"victim:start", "late:start", "late:update", "late:fixed", "late:update"};
    EXPECT_EQ(log, expected);
}

TEST_F(WorldWalkTest, AWaitingComponentStartsOnceItsObjectIsActiveOrItIsEnabled) {
    struct Case {
        const char* name;
        bool deactivate;  // else disabled
    };
    for (const Case& c : {Case{"inactive object", true}, Case{"disabled component", false}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        GameObject* o = CreateObject("o");
        Stepper* s = Add(o, "s");
        if (c.deactivate) o->SetActive(false);
        else s->enabled = false;
        for (int i = 0; i < 3; ++i) Engine::Get().Frame(0.02f);
        EXPECT_TRUE(log.empty());
        if (c.deactivate) o->SetActive(true);
        else s->enabled = true;
        Engine::Get().Frame(0.02f);
        const std::vector<std::string> expected = {"s:start", "s:fixed", "s:update"};
        EXPECT_EQ(log, expected);
        World::Get().DestroyAll();
    }
}

TEST_F(WorldWalkTest, AnInactiveObjectComesBackWhereCreationOrderPutsItEvenDuringAWalk) {
    // `early` and `late` sit under inactive parents on either side of the one that wakes them in its fixed
    // step: the walk under way steps the later one only, as a walk over every object would.
    struct Waker : Component {
        std::vector<std::string>* log = nullptr;
        std::vector<std::function<void()>> wake;
        bool armed = false;
        void FixedUpdate() override {
            log->push_back("waker:fixed");
            if (!armed) return;
            armed = false;
            for (auto& w : wake) w();
        }
    };
    struct Case {
        const char* name;
        bool reparent;  // moved under an active object, else its parent activated
    };
    for (const Case& c : {Case{"parent activated", false}, Case{"moved to an active parent", true}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        GameObject* earlyParent = CreateObject("earlyParent");
        GameObject* early = CreateObject("early", &earlyParent->transform());
        Add(early, "early");
        GameObject* wakerObj = CreateObject("waker");
        auto* waker = wakerObj->AddComponent<Waker>();
        waker->log = &log;
        GameObject* lateParent = CreateObject("lateParent");
        GameObject* late = CreateObject("late", &lateParent->transform());
        Add(late, "late");
        GameObject* home = CreateObject("home");
        Engine::Get().Frame(0.02f);  // both start and step once, while active
        earlyParent->SetActive(false);
        lateParent->SetActive(false);
        for (int i = 0; i < 3; ++i) Engine::Get().Frame(0.02f);  // seen inactive, they leave the walks
        for (auto [o, parent] : {std::pair{early, earlyParent}, std::pair{late, lateParent}})
            waker->wake.push_back([o, parent, home, c] {
                if (c.reparent) o->transform().SetParent(&home->transform());
                else parent->SetActive(true);
            });
        waker->armed = true;
        log.clear();
        Engine::Get().Frame(0.02f);
        const std::vector<std::string> expected = {"waker:fixed", "late:fixed", "early:update", "late:update"};
        EXPECT_EQ(log, expected);
        World::Get().DestroyAll();
    }
}

TEST_F(WorldWalkTest, ComponentsWaitingOnAHiddenObjectStartInTheOrderTheyWereAdded) {
    GameObject* panel = CreateObject("panel");
    panel->SetActive(false);
    Add(CreateObject("button", &panel->transform()), "button");
    Engine::Get().Frame(0.02f);
    // Components added while it waits start on their own; the waiting one stays put.
    Add(CreateObject("shot"), "shot");
    Engine::Get().Frame(0.02f);
    Add(CreateObject("puff"), "puff");
    panel->SetActive(true);  // due in the same call as the puff, queued after the button
    Engine::Get().Frame(0.02f);
    std::vector<std::string> starts;
    for (auto& l : log)
        if (l.ends_with(":start")) starts.push_back(l);
    const std::vector<std::string> expected = {"shot:start", "button:start", "puff:start"};
    EXPECT_EQ(starts, expected);
}

TEST_F(WorldWalkTest, AnUnwatchedWorldLeavesOutPresentationStepsOnly) {
    GameObject* o = CreateObject("o");
    auto* picture = o->AddComponent<Picture>();
    Add(o, "rule");
    World::Get().SetUnwatched(true);
    for (int i = 0; i < 3; ++i) Engine::Get().Frame(0.02f);
    EXPECT_EQ(picture->frames, 0);
    EXPECT_EQ(picture->fixed, 0);
    EXPECT_TRUE(picture->HasStarted());
    EXPECT_EQ(std::count(log.begin(), log.end(), "rule:fixed"), 3);
    // Watched again, an object that had left the walks as idle comes back.
    World::Get().SetUnwatched(false);
    Engine::Get().Frame(0.02f);
    EXPECT_EQ(picture->frames, 1);
    EXPECT_EQ(picture->fixed, 1);
}

TEST_F(WorldWalkTest, AnEngineStartedAgainOnThePackagedAssetsKeepsWhatItParsedButNotWithAnOverlay) {
    SpritePtr before = Resources::LoadSprite("UI/money-icon");
    Engine::InitForTests(1);
    EXPECT_EQ(Resources::LoadSprite("UI/money-icon").get(), before.get());

    // An overlay may change between starts: it is read again.
    fs::path overlay = fs::temp_directory_path() / ("tl-world-walk-overlay-" + std::to_string(getpid()));
    fs::create_directories(overlay / "UI");
    auto write = [&](int size) {
        std::ofstream(overlay / "UI" / "money-icon.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\"" << size << "\"></svg>";
    };
    write(10);
    std::vector<fs::path> roots{overlay, Resources::PackagedRoot()};
    Resources::SetRoots(roots);
    EXPECT_FLOAT_EQ(Resources::LoadSprite("UI/money-icon")->size.x, 10.0f);
    write(20);
    Resources::SetRoots(roots);
    EXPECT_FLOAT_EQ(Resources::LoadSprite("UI/money-icon")->size.x, 20.0f);
    std::error_code ec;
    fs::remove_all(overlay, ec);
}

}  // namespace
