// A busy battle frame drawn by SDL's software renderer on one core: the real battle scene with a squad
// placed and the fight under way, at 1920×1080. Three figures, each in the same run:
//   the game's own work (the step of the world plus the walk that places every picture) against its budget,
//   a tenth of a 60 Hz frame;
//   the drawing with the still ground kept in a texture and pictures blitted at their drawn size, against
//   drawing every picture every frame the old way (the rasteriser's fill, goal: at least 4× lower);
//   the quads a frame draws either way.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#include <cstdlib>
#include <string>

#include "battle/GameManager.h"
#include "battle/GridManager.h"
#include "behaviours/UnitTemplates.h"
#include "campaign/PlayerUnitSlots.h"
#include "campaign/UnitSlot.h"
#include "events/EventQueueManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "platform/render/OffscreenRenderer.h"
#include "presentation/BattleScene.h"
#include "presentation/dialogue/DialogueManager.h"
#include "presentation/hud/BattleHud.h"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0 * 0.10;

class Battle {
public:
    Battle() {
        engine::Engine::InitForTests(7);
        engine::Log::SetQuiet(true);
        EventQueueManager::GetInstance()->Initialize();
        RegisterUnitTemplates();
        RegisterHudTemplates();
        engine::SceneManager::Register(GameManager::SCENE_NAME, [] { BuildBattleScene(); });
        engine::SceneManager::LoadScene(GameManager::SCENE_NAME, true);
        RunFor(1.6f);
        for (int i = 0; i < 20 && DialogueManager::instance && DialogueManager::instance->IsOpen(); ++i) Tap({960, 300});
        // A squad in the placement columns, then FIGHT!
        const Vector2Int cells[] = {{1, 1}, {1, 3}, {1, 5}, {2, 2}, {2, 4}, {0, 0}, {0, 6}};
        auto& slots = PlayerUnitSlots::instance->unitSlots;
        for (size_t i = 0, c = 0; i < slots.size() && c < std::size(cells); ++i) {
            if (slots[i]->IsEmpty()) continue;
            if (auto* b = slots[i]->gameObject()->GetComponentInChildren<engine::UIButton>()) TapElement(*b);
            Tap(engine::Camera::main().WorldToScreenPoint(GridManager::instance->CellToWorld(cells[c++])));
        }
        if (engine::GameObject* fight = engine::World::Get().FindByName("NextDayButton"))
            if (auto* b = fight->GetComponent<engine::UIButton>()) b->Click();
        RunFor(1.0f);  // into the exchange of fire

        std::string error;
        ready_ = offscreen_.Init(1920, 1080, error);
        error_ = error;
        for (int i = 0; i < 5; ++i) Frame(), offscreen_.DrawFrame();  // pictures rasterised: a load cost
    }
    ~Battle() {
        offscreen_.Shutdown();
        engine::World::Get().DestroyAll();
    }
    void Frame() { engine::Engine::Get().Frame(engine::Time::fixedDeltaTime); }
    void RunFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / engine::Time::fixedDeltaTime + 0.5f); ++i) Frame();
    }
    void Tap(engine::Vector2 screen) {
        engine::Input::FeedPointerDown(screen);
        Frame();
        engine::Input::FeedPointerUp(screen);
        Frame();
    }
    void TapElement(const engine::UIElement& e) {
        engine::Rect r = e.CanvasRect();
        Tap(engine::Canvas::CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2}));
    }
    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }
    engine::Renderer& renderer() { return *offscreen_.renderer(); }
    engine::OffscreenRenderer& offscreen() { return offscreen_; }

private:
    engine::OffscreenRenderer offscreen_;
    bool ready_ = false;
    std::string error_;
};

// Each figure on a battle of its own, measured over the same stretch of the fight (it is over in seconds).
constexpr int kFrames = 240;

void Counters(benchmark::State& state, Battle& b) {
    const auto& s = b.renderer().LastFrame();
    const double pictures = s.sprites + s.particles + s.trails + s.images + s.texts;
    state.counters["pictures"] = pictures;
    state.counters["effects"] = s.particles + s.trails;
    state.counters["quads_drawn"] = pictures - static_cast<double>(s.groundPictures) + (s.groundItems > 0 ? 1 : 0);
    state.counters["ground_pictures"] = static_cast<double>(s.groundPictures);
}

void BM_BattleGameWork(benchmark::State& state) {
    Battle b;
    if (!b.ready()) return state.SkipWithError(b.error().c_str());
    b.renderer().SetCaches(true, true);
    for (auto _ : state) {
        b.Frame();
        b.renderer().PrepareFrame();
    }
    b.renderer().DrawPrepared();
}
BENCHMARK(BM_BattleGameWork)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

void Draw(benchmark::State& state, bool cached) {
    Battle b;
    if (!b.ready()) return state.SkipWithError(b.error().c_str());
    b.renderer().SetCaches(cached, cached);
    b.Frame();
    b.offscreen().DrawFrame();
    const size_t redraws = b.renderer().LastFrame().groundRedraws;
    for (auto _ : state) {
        state.PauseTiming();
        b.Frame();
        b.renderer().PrepareFrame();
        state.ResumeTiming();
        b.renderer().DrawPrepared();
        b.offscreen().Flush();
    }
    Counters(state, b);
    state.counters["ground_redraws"] = benchmark::Counter(static_cast<double>(b.renderer().LastFrame().groundRedraws - redraws),
                                                         benchmark::Counter::kAvgIterations);
}
void BM_BattleDrawEveryPicture(benchmark::State& state) { Draw(state, false); }
void BM_BattleDrawCached(benchmark::State& state) { Draw(state, true); }
BENCHMARK(BM_BattleDrawEveryPicture)->Unit(benchmark::kMillisecond)->Iterations(kFrames);
BENCHMARK(BM_BattleDrawCached)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::Main(argc, argv,
                            {{"BM_BattleGameWork", "", kFrameBudgetMs, true},
                             {"BM_BattleDrawCached", "BM_BattleDrawEveryPicture", 0.25, true}});
}
