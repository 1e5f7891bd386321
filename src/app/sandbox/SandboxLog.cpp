#include "app/sandbox/SandboxLog.h"

#include <cmath>
#include <string>

#include "battle/GridManager.h"
#include "battle/Unit.h"
#include "battle/UnitDescription.h"
#include "effects/StatusEffect.h"
#include "events/EventQueueManager.h"
#include "events/GameEvent.h"

SandboxLog::SandboxLog(GridManager* board) : board_(board) {}

SandboxLog::~SandboxLog() { Detach(); }

void SandboxLog::Attach() {
    if (attached_) return;
    attached_ = true;
    EventQueueManager::SetObserver([this](const GameEvent& evt) { OnEventStarted(evt); });
    GameEvent::SetUnitIdHook([this](const Unit* unit) { return IdOf(unit); });
}

void SandboxLog::Detach() {
    if (!attached_) return;
    attached_ = false;
    EventQueueManager::SetObserver({});
    GameEvent::SetUnitIdHook({});
}

void SandboxLog::NoteNewUnits() {
    if (!board_) return;
    for (auto& u : board_->GetGridUnits())
        if (!Unit::IsGone(u)) IdOf(u.Get());
}

int SandboxLog::IdOf(const Unit* unit) {
    if (!unit) return 0;
    auto it = ids_.find(unit->Life().get());
    if (it != ids_.end()) return it->second;
    // Units that joined the board before this one are numbered first.
    if (board_) {
        for (auto& u : board_->GetGridUnits()) {
            if (Unit::IsGone(u)) continue;
            if (u.Get() == unit) break;
            if (!ids_.count(u->Life().get())) {
                tokens_.push_back(u->Life());
                ids_.emplace(u->Life().get(), static_cast<int>(tokens_.size()));
            }
        }
    }
    tokens_.push_back(unit->Life());
    int id = static_cast<int>(tokens_.size());
    ids_.emplace(unit->Life().get(), id);
    return id;
}

nlohmann::json SandboxLog::DescribeUnitState(Unit& unit) {
    Vector2Int cell = unit.GetGridPos();
    nlohmann::json effects = nlohmann::json::array();
    for (auto& e : unit.statusEffects)
        if (e) effects.push_back(std::string(StatusEffect::GetName(e->GetType())));
    return {{"id", IdOf(&unit)},
            {"type", std::string(UnitDescription::GetTypeName(unit.GetUnitType()))},
            {"team", unit.team},
            {"x", cell.x},
            {"y", cell.y},
            {"health", unit.health},
            {"maxHealth", unit.GetMaxHealth()},
            {"strength", unit.GetStrength()},
            {"range", unit.GetRange()},
            {"effects", std::move(effects)}};
}

nlohmann::json SandboxLog::BoardUnits() {
    nlohmann::json out = nlohmann::json::array();
    if (!board_) return out;
    NoteNewUnits();
    // By value: describing a unit never changes the list, but the handles must outlive the walk.
    auto list = board_->GetGridUnits();
    for (auto& u : list)
        if (!Unit::IsGone(u)) out.push_back(DescribeUnitState(*u.Get()));
    return out;
}

void SandboxLog::OnEventStarted(const GameEvent& evt) {
    if (beforeEvent_) beforeEvent_();
    if (!events_) return;
    nlohmann::json d;
    evt.Describe(d);
    RoundFloats(d);
    events_->push_back(std::move(d));
}

void SandboxLog::RoundFloats(nlohmann::json& value) {
    if (value.is_number_float()) {
        double v = value.get<double>();
        // Six decimals is finer than any step of game time and coarser than a float's noise.
        if (std::isfinite(v)) value = std::round(v * 1e6) / 1e6;
        return;
    }
    if (value.is_structured())
        for (auto& child : value) RoundFloats(child);
}
