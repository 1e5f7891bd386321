// Frame cost of 300 animated sprites drawn by the software renderer into a 1920×1080 surface (the headless
// screenshot path, and the worst case of a window without an accelerated renderer).
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "platform/render/OffscreenRenderer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSprites = 300;
const char* const kUnits[] = {"antitank", "bazooka", "commando", "flamethrower", "grenadier", "machinegun"};

// A small animated stand-in used when the packaged unit art is not there.
void WriteFallbackUnit(const fs::path& dir) {
    fs::create_directories(dir / "Sprites/bench");
    // The body's top edge moves from 40 to 43 over the four files, so each frame is a different
    // picture and the animation cannot be served by a single one.
    for (int f = 0; f < 4; ++f) {
        std::ofstream(dir / ("Sprites/bench/" + std::to_string(f) + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 128 128\">"
               "<ellipse cx=\"64\" cy=\"106\" rx=\"30\" ry=\"6\" fill=\"#000\" fill-opacity=\"0.3\"/>"
               "<rect x=\"48\" y=\""
            << 40 + f << "\" width=\"32\" height=\"60\" rx=\"8\" fill=\"#6b7a3f\" stroke=\"#2b2620\" stroke-width=\"4\"/>"
               "<circle cx=\"64\" cy=\"32\" r=\"14\" fill=\"#e0b48a\" stroke=\"#2b2620\" stroke-width=\"4\"/></svg>";
    }
    // Four frames at 8 per second loop every half second. Two of them also carry an offset or a
    // scale, so the fallback exercises more than a plain swap of pictures.
    std::ofstream(dir / "Sprites/bench/idle.clip.json")
        << R"({"fps": 8, "loop": true, "frames": [{"sprite": "Sprites/bench/0"}, {"sprite": "Sprites/bench/1", "dy": 0.02},
               {"sprite": "Sprites/bench/2", "sy": 0.98}, {"sprite": "Sprites/bench/3"}]})";
    std::ofstream(dir / "Sprites/bench.animator.json") << R"({"default": "idle", "states": {"idle": {"clip": "Sprites/bench/idle"}}})";
}

// Owns the crowd of sprites and the offscreen target they are drawn to. The constructor does the
// loading and warm-up, so that the benchmarks time only frames.
class Scene {
public:
    Scene() {
        engine::Engine::InitForTests(7);
        std::vector<std::string> animators;
        for (const char* u : kUnits)
            if (engine::Resources::LoadAnimator(std::string("Sprites/units/") + u)) animators.push_back(std::string("Sprites/units/") + u);
        // The fallback is used only when none of the units loads. If just some are there, the
        // sprites share those.
        if (animators.empty()) {
            fallback_ = fs::temp_directory_path() / "tl-sprites-bench";
            WriteFallbackUnit(fallback_);
            engine::Resources::SetRoots({fallback_});
            animators.push_back("Sprites/bench");
        }
        auto enemyTint = engine::Material::FromPath("Materials/enemy");
        for (int i = 0; i < kSprites; ++i) {
            engine::GameObject* o = engine::World::Get().CreateObject("unit");
            // Fills a grid of 15 columns by 8 rows, 120 cells, then starts over with a shift of
            // 0.1 upwards, so 300 sprites make two and a half overlapping layers. The integer
            // division matters: sprite 137 lands in column 2, row 1, layer 1, at (2, 1.1).
            o->transform().localPosition = {static_cast<float>(i % 15), static_cast<float>((i / 15) % 8) + 0.1f * (i / 120), 0};
            auto* sr = o->AddComponent<engine::SpriteRenderer>();
            // Row 0 gets 10 and row 7 gets 3, independent of the layer.
            sr->sortingOrder = 10 - (i / 15) % 8;
            sr->flipX = i % 2 == 1;
            if (sr->flipX) sr->extraMaterials.push_back(enemyTint);
            // Outlines 12 of the 300 sprites: 0, 25 and so on up to 275.
            if (i % 25 == 0) sr->SetOutlineWidth(1);
            auto* anim = o->AddComponent<engine::Animator>();
            anim->SetController(engine::Resources::LoadAnimator(animators[i % animators.size()]));
        }
        std::string error;
        ready_ = offscreen_.Init(1920, 1080, error);
        if (!ready_) error_ = error;
        // Warm caches: rasterisation is a load cost, not a frame cost.
        for (int i = 0; i < 30; ++i) Step(true);
    }
    // The renderer is shut down while the world's objects still exist. The temporary folder is
    // removed only if this run wrote it, and the error code keeps a failed removal from throwing
    // out of the destructor.
    ~Scene() {
        offscreen_.Shutdown();
        engine::World::Get().DestroyAll();
        if (!fallback_.empty()) {
            std::error_code ec;
            fs::remove_all(fallback_, ec);
        }
    }
    // Advances by a fixed 1/60 s whatever the real time taken, so the animations move equally far
    // per iteration on a slow and a fast machine.
    void Step(bool draw) {
        engine::Engine::Get().Frame(1.0f / 60.0f);
        if (draw) offscreen_.DrawFrame();
    }
    // Leaves the world where it is, so repeated calls draw the same moment and no update cost
    // enters the figure.
    void DrawOnly() { offscreen_.DrawFrame(); }
    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }
    const engine::Renderer::Stats& stats() const { return offscreen_.renderer()->LastFrame(); }

private:
    fs::path fallback_;
    engine::OffscreenRenderer offscreen_;
    bool ready_ = false;
    std::string error_;
};

// Built on the first call and then shared by the benchmarks. Each fetches it before its timed
// loop, which keeps the set-up and the warm-up frames out of the measurement.
Scene& TheScene() {
    static Scene s;
    return s;
}

void BM_UpdateAndDraw300Sprites(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.ready()) {
        state.SkipWithError(s.error().c_str());
        return;
    }
    // Taken before the loop, so that copies_made counts only copies made during the timed frames
    // and not those of the warm-up.
    size_t made = s.stats().sizedCopiesMade;
    for (auto _ : state) s.Step(true);
    state.counters["sprites"] = s.stats().sprites;
    state.counters["copies_made"] = static_cast<double>(s.stats().sizedCopiesMade - made);
    state.counters["copies"] = static_cast<double>(s.stats().sizedCopies);
}
BENCHMARK(BM_UpdateAndDraw300Sprites)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Needs no check of ready(), because a step without drawing does not touch the offscreen renderer.
void BM_Update300Sprites(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) s.Step(false);
}
BENCHMARK(BM_Update300Sprites)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_Draw300Sprites(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.ready()) {
        state.SkipWithError(s.error().c_str());
        return;
    }
    for (auto _ : state) s.DrawOnly();
    state.counters["sprites"] = s.stats().sprites;
    state.counters["textures"] = static_cast<double>(s.stats().textures);
}
BENCHMARK(BM_Draw300Sprites)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    // The second entry shows what share of a full frame is drawing: 3 ms against 4 ms prints
    // 0.75x. Its goal of 0 means that no verdict is printed. The names go without the "/min_time"
    // suffix, which the reporter strips before it stores a figure.
    return benchratio::Main(argc, argv,
                            {{"BM_UpdateAndDraw300Sprites", "", 5.0, true},
                             {"BM_Draw300Sprites", "BM_UpdateAndDraw300Sprites", 0, true}});
}
