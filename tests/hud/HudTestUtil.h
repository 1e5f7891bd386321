/*
 * Gives the HUD tests a common fixture, which starts each test on a seeded engine, and helpers
 * that step frames, count fired animator triggers and make text elements. A test builds its
 * objects, calls Frames so that their components run, then reads what they show.
 */
#pragma once
#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/hud/HudHooks.h"

namespace hudtest {

// A fresh engine with no backend, a quiet log and an empty in-memory store.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::InitForTests(1);
        engine::Log::SetQuiet(true);
        engine::Log::ClearMemory();
        HudHooks::Reset();
    }
    void TearDown() override {
        HudHooks::Reset();
        engine::World::Get().DestroyAll();
        // Tests may set this static to 0 to pause the game; restoring it keeps the pause from
        // reaching later tests.
        engine::Time::timeScale = 1.0f;
    }
    static void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(dt);
    }
};

inline int Triggers(engine::GameObject* obj, const char* name) {
    auto* an = obj ? obj->GetComponent<engine::Animator>() : nullptr;
    return an ? an->TriggerCount(name) : 0;
}

inline engine::UIText* MakeText(engine::GameObject* parent) {
    auto* o = engine::CreateObject("text", &parent->transform());
    return o->AddComponent<engine::UIText>();
}

}  // namespace hudtest
