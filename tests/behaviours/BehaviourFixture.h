#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/GridManager.h"
#include "battle/Tile.h"
#include "battle/Unit.h"
#include "behaviours/UnitTemplates.h"
#include "campaign/PlayerRunData.h"
#include "effects/Relic.h"
#include "events/AttackEvent.h"
#include "events/EventQueueManager.h"
#include "events/MultiEvent.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "support/BattleFixture.h"
#include "support/TestUnits.h"

namespace behaviourtest {

using U = UnitDescription::units;
using battletest::TestIdleUnit;

// A headless battle whose units come from the game's own templates.
class BehaviourFixture : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        RegisterUnitTemplates();
    }

    // A unit made by the board from its type's real template, enrolled in its side.
    template <class T>
    T* Spawn(U type, int team, Vector2Int cell) {
        Unit* u = Grid().AddUnit(type, team, cell);
        if (u) Game().GetPlayerTeamFromId(team)->AddUnit(u);
        T* typed = dynamic_cast<T*>(u);
        EXPECT_NE(typed, nullptr) << "template of type " << static_cast<int>(type) << " carries the wrong behaviour";
        return typed;
    }

    // A target that never acts: a test unit of that type (its catalogue record gives health and armour).
    TestIdleUnit* Dummy(Vector2Int cell, int team = Unit::TEAM_ENEMY, U type = U::SOLDIER, int health = 0) {
        auto* u = world->Add<TestIdleUnit>(type, team, cell);
        if (health > 0) {
            world->RunStarts();
            u->health = health;
        }
        return u;
    }

    void Hold(Relic::ID id) { Game().alliedTeam->AddRelic(id); }
    void GeneralUnhurt() { PlayerRunData::SetHealth(PlayerRunData::GetMaxHealth()); }

    // A ground tile on every board cell, so area shots have something to land on.
    void LayGround() {
        for (int x = 0; x < GridManager::GRID_WIDTH; ++x)
            for (int y = 0; y < GridManager::GRID_HEIGHT; ++y) {
                auto* tile = engine::CreateObject("Tile", &Grid().transform());
                tile->AddComponent<Tile>();
                tile->transform().SetPosition(Grid().CellToWorld({x, y}));
                Grid().tiles.emplace_back(tile);
            }
    }

    // What the last computed turn queued, group members flattened, in queue order.
    std::vector<GameEvent*> Queued() const {
        std::vector<GameEvent*> out;
        for (auto& e : EventQueueManager::GetInstance()->eventQueue) {
            if (auto* group = dynamic_cast<MultiEvent*>(e.get())) {
                for (auto& m : group->events) out.push_back(m.get());
            } else {
                out.push_back(e.get());
            }
        }
        return out;
    }
    template <class T>
    std::vector<T*> QueuedOf() const {
        std::vector<T*> out;
        for (GameEvent* e : Queued())
            if (auto* t = dynamic_cast<T*>(e)) out.push_back(t);
        return out;
    }
    std::vector<AttackEvent*> Shots() const { return QueuedOf<AttackEvent>(); }
    // The top-level queue entries (a volley counts once).
    std::vector<std::string> QueuedNames() const {
        std::vector<std::string> out;
        for (auto& e : EventQueueManager::GetInstance()->eventQueue) out.emplace_back(e->Name());
        return out;
    }

    // Sprite paths of the status pop-ups that played.
    int PlayedPopups(const std::string& sprite) const {
        int n = 0;
        for (auto& d : world->playedDescriptions)
            if (d.value("event", "") == "StatusFXEvent" && d.value("sprite", "") == sprite) ++n;
        return n;
    }

    Vector2Int CellOf(const Unit* u) { return Grid().WorldToCell(u->transform().position()); }
    static Vector2Int TargetCell(const AttackEvent* shot) {
        return GridLayout{}.WorldToCell(shot->GetTarget()->transform().position());
    }
    static Unit* TargetUnit(const AttackEvent* shot) { return Unit::FromObject(shot->GetTarget()); }
};

}  // namespace behaviourtest
