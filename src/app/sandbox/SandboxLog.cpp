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
    // Read in the order the fields are listed, then written straight into the object in key order (as it is
    // kept and printed): hundreds of these a battle.
    const int id = IdOf(&unit);
    std::string type(UnitDescription::GetTypeName(unit.GetUnitType()));
    const int team = unit.team, health = unit.health;
    const int maxHealth = unit.GetMaxHealth();
    const int strength = unit.GetStrength();
    const int range = unit.GetRange();
    nlohmann::json out(nlohmann::json::value_t::object);
    auto& o = out.get_ref<nlohmann::json::object_t&>();
    o.emplace_hint(o.end(), "effects", std::move(effects));
    o.emplace_hint(o.end(), "health", health);
    o.emplace_hint(o.end(), "id", id);
    o.emplace_hint(o.end(), "maxHealth", maxHealth);
    o.emplace_hint(o.end(), "range", range);
    o.emplace_hint(o.end(), "strength", strength);
    o.emplace_hint(o.end(), "team", team);
    o.emplace_hint(o.end(), "type", std::move(type));
    o.emplace_hint(o.end(), "x", cell.x);
    o.emplace_hint(o.end(), "y", cell.y);
    return out;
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
