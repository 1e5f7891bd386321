// The planning side of the battle controller: reading touches, selecting units and slots, placing, moving and
// taking back units, the squad size, and the highlights of what changed since the last battle.
#include <algorithm>
#include <cmath>
#include <optional>

#include "battle/GameManager.h"
#include "battle/GridManager.h"
#include "battle/PreBattleQueue.h"
#include "battle/Tile.h"
#include "battle/TileModifier.h"
#include "battle/Unit.h"
#include "campaign/PlayerRunData.h"
#include "campaign/PlayerUnitSlots.h"
#include "effects/Relic.h"
#include "effects/RelicList.h"
#include "effects/relics/RelicRules.h"
#include "events/AnimationVFXFactory.h"
#include "events/GameSpeedManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/SoundManager.h"
#include "presentation/hud/DescriptionText.h"
#include "presentation/hud/HudHooks.h"
#include "presentation/hud/PhaseIndicator.h"

namespace {

using Units = UnitDescription::units;

int CostOf(Units type) {
    const UnitDescription* d = UnitDescription::FindUnitDescription(type);
    return d ? d->cost : 0;
}

// The cells the camera shows, with a cell to spare on every side.
struct CellRect {
    int x1, y1, x2, y2;  // [x1, x2) x [y1, y2)
};

CellRect VisibleCells() {
    const auto& cam = engine::Camera::main();
    float halfH = cam.orthographicSize, halfW = halfH * cam.Aspect();
    return {static_cast<int>(std::floor(cam.position.x - halfW)) - 1, static_cast<int>(std::floor(cam.position.y - halfH)) - 1,
            static_cast<int>(std::ceil(cam.position.x + halfW)) + 2, static_cast<int>(std::ceil(cam.position.y + halfH)) + 2};
}

}  // namespace

// ---- Touches ------------------------------------------------------------------------------------------

void GameManager::Update() {
    if (instance != this) return;
    if (!HasTouch()) return;
    HandleTouch(GetTouchPosition());
}

bool GameManager::HasTouch() {
    if (!engine::Input::GetMouseButtonDown(0)) return false;
    const bool touch = engine::Input::touchCount() > 0;
    // An open dialogue takes the press (the dialogue box advances itself).
    if (HudHooks::IsDialogueOpen()) return false;
    if (engine::UIInput::IsPointerOverUI()) {
        engine::Log::Info(touch ? "UI touched: no touch triggered" : "UI touched: no touch triggered ");
        return false;
    }
    return true;
}

engine::Vector2 GameManager::GetTouchPosition() const {
    if (engine::Input::GetMouseButtonDown(0)) return engine::Input::mousePosition();
    return {0, 0};
}

void GameManager::HandleTouch(engine::Vector2 screenPosition) {
    const bool paused = GameSpeedManager::instance && GameSpeedManager::instance->IsPaused();
    if (!planningPhaseActive && !paused) return;
    GridManager* grid = gridManager ? gridManager : GridManager::instance;
    if (!grid) return;
    engine::Vector3 world = engine::Camera::main().ScreenToWorldPoint(screenPosition);
    Vector2Int cell = grid->WorldToCell(world);
    engine::GameObject* obj = grid->GetObjectAt(cell);
    DescriptionText::Clear();
    if (obj) {
        if (Unit* unit = obj->GetComponent<Unit>()) SelectUnit(unit->GetUnitType(), unit);
        return;
    }
    if (selectedUnitType != Units::VOID) {
        if (CanPlaceSelectedUnit(cell)) {
            PlaceSelectedUnit(cell);
        } else {
            SoundManager::PlaySingle(GetAudioSource(), SoundManager::ID::BIP_CANCEL, false);
            ClearUnitSelection();
        }
        return;
    }
    grid->ClearTileModifierOutlines();
    if (Tile* tile = grid->GetTileAt(cell); tile && tile->HasModifier()) {
        TileModifier* modifier = tile->GetModifier();
        modifier->SetOutline();
        if (DescriptionText::instance) DescriptionText::instance->ShowTileModifierDescription(modifier);
    }
}

// ---- Selection ----------------------------------------------------------------------------------------

void GameManager::SelectUnit(Units type, Unit* unit) {
    if (type == Units::VOID) {
        ClearUnitSelection();
        return;
    }
    GridManager* grid = gridManager ? gridManager : GridManager::instance;
    SoundManager::PlaySingle(GetAudioSource(), SoundManager::ID::BIP, false);
    selectedUnitType = type;
    selectedUnit = unit;
    if (unit) selectedUnitSlot.Reset();
    if (PlayerUnitSlots* bar = playerUnitSlots.Get()) bar->ResetSlotsOutline();
    if (grid) {
        grid->ClearUnitOutlines();
        grid->ClearTileModifierOutlines();
    }

    if (unit) {
        if (grid) grid->SetSelectedTile(unit->transform().position());
        unit->SetOutline();
        if (DescriptionText::instance) DescriptionText::instance->ShowUnitDescription(type, unit);
        if (grid) grid->AddRangeIndicators(unit);
    } else {
        if (grid) {
            grid->ClearSelectedTile();
            grid->ClearRangeIndicators();
        }
        DescriptionText::Show(type, nullptr);
        PhaseIndicator::ShowText(PLACE_UNIT_TEXT);
    }

    if (planningPhaseActive && (IsSelectedUnitInPlayerTeam() || !unit)) {
        ShowPlacementOverlay();
        PhaseIndicator::ShowText(PLACE_UNIT_TEXT);
    } else if (grid) {
        grid->HideTileDarkOverlay();
    }
    if (RelicList::instance) RelicList::instance->SelectRelicsOfUnitType(type);
}

void GameManager::ShowPlacementOverlay() {
    GridManager* grid = gridManager ? gridManager : GridManager::instance;
    if (!grid || grid->HasTileDarkOverlay()) return;
    // Everything outside the placement columns goes dark, as far as the camera sees.
    const int w = GetUnitPlacementWidth();
    const int far = GridManager::GRID_WIDTH + 30;
    const CellRect areas[] = {
        {w, 0, far, GridManager::GRID_HEIGHT},
        {-far, 0, 0, GridManager::GRID_HEIGHT},
        {-far, -8, far, 0},
        {-far, GridManager::GRID_HEIGHT, far, 30},
    };
    const CellRect view = VisibleCells();
    for (const auto& a : areas) {
        int x1 = std::max(a.x1, view.x1), x2 = std::min(a.x2, view.x2);
        int y1 = std::max(a.y1, view.y1), y2 = std::min(a.y2, view.y2);
        if (x1 < x2 && y1 < y2) grid->ShowTileDarkOverlay(x1, y1, x2, y2);
    }
}

void GameManager::SelectUnitSlot(UnitSlot* slot) {
    selectedUnitSlot = slot;
    SelectUnit(slot ? slot->GetUnitType() : Units::VOID, nullptr);
}

bool GameManager::HasSelectedGridUnit() const { return !Unit::IsGone(selectedUnit); }

bool GameManager::IsSelectedUnitInPlayerTeam() const {
    return !Unit::IsGone(selectedUnit) && selectedUnit->team == Unit::TEAM_ALLY;
}

void GameManager::ClearUnitSelection() {
    selectedUnitType = Units::VOID;
    selectedUnit.Reset();
    selectedUnitSlot.Reset();
    if (PlayerUnitSlots* bar = playerUnitSlots.Get()) bar->ResetSlotsOutline();
    if (GridManager* grid = gridManager ? gridManager : GridManager::instance) {
        grid->HideTileDarkOverlay();
        grid->ClearSelectedTile();
        grid->ClearUnitOutlines();
        grid->ClearTileModifierOutlines();
    }
    DescriptionText::Clear();
    PhaseIndicator::HideBanner();
}

// ---- Placement ----------------------------------------------------------------------------------------

int GameManager::GetUnitPlacementWidth() const {
    return RelicRules::PlacementWidth(*this, PLACEMENT_WIDTH);
}

bool GameManager::CanPlaceSelectedUnit(Vector2Int cell) const {
    const bool fromSlot = selectedUnitSlot && Unit::IsGone(selectedUnit);
    if (!fromSlot && !IsSelectedUnitInPlayerTeam()) return false;
    if (!planningPhaseActive || selectedUnitType == Units::VOID) return false;
    if (!GridManager::InGrid(cell) || cell.x >= GetUnitPlacementWidth()) return false;
    // A touch on a unit selects it instead; the cell must still be free when asked directly.
    GridManager* grid = gridManager ? gridManager : GridManager::instance;
    return !grid || !grid->GetObjectAt(cell);
}

void GameManager::PlaceSelectedUnit(Vector2Int cell) {
    GridManager* grid = gridManager ? gridManager : GridManager::instance;
    if (!grid || !CanPlaceSelectedUnit(cell)) return;
    if (Unit* unit = selectedUnit.Get(); unit && !Unit::IsGone(selectedUnit)) {
        grid->MoveGameObject(unit->gameObject(), cell);
    } else {
        // From a slot; the slot keeps its unit when the unit cannot be made.
        if (!AddAlliedUnit(selectedUnitType, cell)) {
            SoundManager::PlaySingle(GetAudioSource(), SoundManager::ID::BIP_CANCEL, false);
            ClearUnitSelection();
            return;
        }
        if (UnitSlot* slot = selectedUnitSlot.Get()) slot->SetUnitType(Units::VOID);
        selectedUnitSlot.Reset();
    }
    // Formation effects look at the new position once it is in place.
    engine::Routines::Start(this, CallAfter(0.5f, &GameManager::OnUnitPlacementChanged));
    engine::CameraShaker::Instance().ShakeOnce(1.5f, 2.0f, 0.2f, 0.2f);
    AnimationVFXFactory::GetInstance().Create(AnimationVFXFactory::DROP_SMOKE, grid->CellToWorld(cell));
    SoundManager::PlaySingle(GetAudioSource(), SoundManager::ID::BOOM, true);
    ClearUnitSelection();
}

Unit* GameManager::AddAlliedUnit(Units type, Vector2Int cell) {
    GridManager* grid = gridManager ? gridManager : GridManager::instance;
    if (!grid) return nullptr;
    Unit* unit = grid->AddUnit(type, Unit::TEAM_ALLY, cell);
    if (!unit) return nullptr;
    alliedTeam->AddUnit(unit);
    PlayerRunData::SetSquadSize(PlayerRunData::GetSquadSize() + CostOf(type));
    return unit;
}

Unit* GameManager::AddEnemyUnit(Units type, Vector2Int cell) {
    GridManager* grid = gridManager ? gridManager : GridManager::instance;
    if (!grid) return nullptr;
    Unit* unit = grid->AddUnit(type, Unit::TEAM_ENEMY, cell);
    if (unit) enemyTeam->AddUnit(unit);
    return unit;
}

void GameManager::RemoveSelectedUnit() {
    // Only an ally standing on the board goes back to the bar, and only while the army may be arranged.
    if (!planningPhaseActive || !IsSelectedUnitInPlayerTeam()) return;
    Unit* unit = selectedUnit.Get();
    GridManager* grid = gridManager ? gridManager : GridManager::instance;
    if (grid) grid->RemoveGridUnit(unit);
    alliedTeam->RemoveUnit(unit);
    PlayerRunData::SetSquadSize(PlayerRunData::GetSquadSize() - CostOf(selectedUnitType));
    engine::Destroy(unit->gameObject());
    ClearUnitSelection();
    OnUnitPlacementChanged();
}

bool GameManager::CanStartBattle() const {
    const int size = PlayerRunData::GetSquadSize();
    return size > 0 && size <= PlayerRunData::GetMaxSquadSize();
}

// ---- Pre-battle highlights ----------------------------------------------------------------------------

void GameManager::ShowPreBattleHighlights() {
    GridManager* grid = gridManager ? gridManager : GridManager::instance;
    auto& factory = AnimationVFXFactory::GetInstance();
    auto ascendAt = [&](Vector2Int cell) {
        if (grid) factory.Create(AnimationVFXFactory::ASCEND, grid->CellToWorld(cell));
    };
    auto number = [](const nlohmann::json& data, const char* key) -> std::optional<int> {
        if (!data.is_object() || !data.contains(key) || !data[key].is_number()) return std::nullopt;
        return data[key].get<int>();
    };
    using Type = PreBattleEvent::EventType;
    while (auto evt = PreBattleQueue::GetInstance().ShiftEvent()) {
        if (evt->data.is_null()) continue;
        switch (evt->eventType) {
            case Type::NEW_UNIT:
            case Type::UPGRADE_UNIT_SLOT:
                if (auto type = number(evt->data, "unitType"); type && playerUnitSlots)
                    playerUnitSlots->PulseSlot(static_cast<Units>(*type));
                break;
            case Type::UPGRADE_UNIT_MAP: {
                auto x = number(evt->data, "xOffset"), y = number(evt->data, "yOffset");
                if (x && y) ascendAt({*x, *y});
                break;
            }
            case Type::NEW_RELIC: {
                auto id = number(evt->data, "relicId");
                const Relic* relic = id ? Relic::GetRelic(*id) : nullptr;
                if (!relic) break;
                if (RelicList::instance) RelicList::instance->PulseRelic(relic->id);
                for (auto& u : alliedTeam->GetUnits()) {
                    if (Unit::IsGone(u)) continue;
                    if (std::find(relic->units.begin(), relic->units.end(), u->GetUnitType()) != relic->units.end())
                        ascendAt(u->GetGridPos());
                }
                break;
            }
        }
    }
}
