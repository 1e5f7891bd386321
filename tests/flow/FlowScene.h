#pragma once
// The real battle scene, headless: "GameScene" built by its own builder over a store the test prepares, with
// the real unit templates, the interface and the scene flow; frames driven in fixed steps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "presentation/BattleScene.h"
#include "battle/GameManager.h"
#include "battle/GridManager.h"
#include "battle/Unit.h"
#include "behaviours/UnitTemplates.h"
#include "campaign/PlayerUnitSlots.h"
#include "campaign/UnitSlot.h"
#include "events/EventQueueManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "platform/store/PlayerPrefs.h"
#include "presentation/dialogue/DialogueManager.h"
#include "presentation/hud/BattleHud.h"

namespace flowtest {

class FlowScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::InitForTests(7);
        engine::Log::SetQuiet(!std::getenv("FLOW_VERBOSE"));
        engine::Log::ClearMemory();
        EventQueueManager::GetInstance()->Initialize();
        RegisterUnitTemplates();
        RegisterHudTemplates();
        engine::SceneManager::Register(GameManager::SCENE_NAME, [this] {
            ++builds;
            BuildBattleScene();
        });
    }
    void TearDown() override {
        engine::World::Get().DestroyAll();
        EventQueueManager::GetInstance()->Initialize();
        engine::Time::timeScale = 1.0f;
        engine::Input::Reset();
    }

    // Opens the scene and runs its start steps; settled, the opening transition has uncovered the screen
    // (the cover takes the taps while it is up).
    void Open(bool settle = true) {
        engine::SceneManager::LoadScene(GameManager::SCENE_NAME, true);
        Frame();
        if (!settle) return;
        RunFor(1.6f);
        ReadTheCommander();
    }
    // A new installation's first battle opens on the commander's welcome: tap through it as a player would.
    void ReadTheCommander() {
        for (int i = 0; i < 20 && DialogueManager::instance && DialogueManager::instance->IsOpen(); ++i)
            TapScreen({960, 300});
    }
    void Frame() { engine::Engine::Get().Frame(engine::Time::fixedDeltaTime); }
    void RunFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / engine::Time::fixedDeltaTime + 0.5f); ++i) Frame();
    }
    template <class Pred>
    bool RunUntil(Pred done, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds / engine::Time::fixedDeltaTime) && !done(); ++i) Frame();
        return done();
    }

    GameManager& Game() { return *GameManager::instance; }
    GridManager& Grid() { return *GridManager::instance; }
    PlayerUnitSlots& Slots() { return *PlayerUnitSlots::instance; }
    UnitSlot& Slot(size_t i) { return *Slots().unitSlots.at(i); }

    // A press of the mouse at a reference-pixel point, released on the next frame.
    void TapScreen(engine::Vector2 screen) {
        engine::Input::FeedPointerDown(screen);
        Frame();
        engine::Input::FeedPointerUp(screen);
        Frame();
    }
    void TapCell(Vector2Int cell) { TapScreen(engine::Camera::main().WorldToScreenPoint(Grid().CellToWorld(cell))); }
    // A tap on an interface element's centre, through the interface's own hit test.
    void TapElement(const engine::UIElement& e) {
        engine::Rect r = e.CanvasRect();
        TapScreen(engine::Canvas::CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2}));
    }
    void TapSlot(size_t i) {
        auto* button = Slot(i).gameObject()->GetComponentInChildren<engine::UIButton>();
        ASSERT_NE(button, nullptr);
        TapElement(*button);
    }

    std::vector<Unit*> Allies() { return On(Unit::TEAM_ALLY); }
    std::vector<Unit*> Enemies() { return On(Unit::TEAM_ENEMY); }
    std::vector<Unit*> On(int team) {
        std::vector<Unit*> out;
        for (auto& u : Grid().GetGridUnits())
            if (!Unit::IsGone(u) && u->team == team) out.push_back(u.Get());
        return out;
    }
    Unit* AllyAt(Vector2Int cell) {
        for (Unit* u : Allies())
            if (u->GetGridPos() == cell) return u;
        return nullptr;
    }

    int builds = 0;
};

}  // namespace flowtest
