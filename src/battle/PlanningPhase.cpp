/*
 * Drives the arranging of the army before a battle: touches become selections, placements, moves
 * and trades between the slot bar and the board. Update reads the input, TouchTarget decides which
 * cell a touch means, and HandleTouch either selects what stands there or acts with the current
 * selection. That selection is shared state: a type plus either a board unit or a slot, and it
 * must be cleared or replaced as a whole. Adding and removing allies also keeps the run's squad
 * size equal to the cost on the board, which CanStartBattle checks. Queued pre-battle events are
 * shown as highlights separately from touches.
 */
#include "battle/PlanningPhase.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "battle/BattleRun.h"
#include "battle/GameManager.h"
#include "battle/GridManager.h"
#include "battle/PlayerTeam.h"
#include "battle/PreBattleQueue.h"
#include "battle/Tile.h"
#include "battle/TileModifier.h"
#include "battle/Unit.h"
#include "effects/Relic.h"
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
#include "presentation/hud/RelicList.h"

namespace {

using Units = UnitDescription::units;

// A type without a description costs 0. Adding and removing an ally both go through here, so the
// squad size returns to its old value when a unit leaves.
int CostOf(Units type) {
    const UnitDescription* d = UnitDescription::FindUnitDescription(type);
    return d ? d->cost : 0;
}

// The cells the camera shows, with a cell to spare on every side.
struct CellRect {
    int x1, y1, x2, y2;  // [x1, x2) x [y1, y2)
};

// World coordinates are used directly as cell numbers. The upper bounds are exclusive, hence the
// larger margin there: a camera at x 5 with a half width of 4 gives x1 = 1 - 1 = 0 and x2 = 9 + 2
// = 11, so columns 0 to 10.
CellRect VisibleCells() {
    const auto& cam = engine::Camera::main();
    float halfH = cam.orthographicSize, halfW = halfH * cam.Aspect();
    return {static_cast<int>(std::floor(cam.position.x - halfW)) - 1, static_cast<int>(std::floor(cam.position.y - halfH)) - 1,
            static_cast<int>(std::ceil(cam.position.x + halfW)) + 2, static_cast<int>(std::ceil(cam.position.y + halfH)) + 2};
}

}  // namespace

PlanningPhase::PlanningPhase(GameManager& game) : game_(game) {}

GridManager* PlanningPhase::Grid() const { return game_.Board(); }

SlotBar* PlanningPhase::Bar() const { return game_.GetSlotBar(); }

// ---- Touches ------------------------------------------------------------------------------------------

void PlanningPhase::Update() {
    using engine::Input;
    // A placement lands where the finger leaves the board; until then the target cell is shown.
    if (pendingPlacement_) {
        // The second test ends the placement even if the frame with the release was not seen;
        // otherwise it would stay pending with no finger down.
        if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) {
            pendingPlacement_ = false;
            if (GridManager* grid = Grid()) grid->ClearSelectedTile();
            // A release over the interface or during a dialogue places nothing and keeps the
            // selection, so the player can try again.
            if (!engine::UIInput::IsPointerOverUI() && !HudHooks::IsDialogueOpen()) HandleTouch(Input::mousePosition());
        } else {
            ShowPlacementTarget(Input::mousePosition());
        }
        return;
    }
    if (!HasTouch()) return;
    const engine::Vector2 at = GetTouchPosition();
    // A touch that would place a unit waits for the release so the target can still be adjusted;
    // other touches act on the press.
    if (IsPlacementTouch(at)) {
        pendingPlacement_ = true;
        ShowPlacementTarget(at);
        return;
    }
    HandleTouch(at);
}

// Answers the touched cell if it can take the action, else the closest suitable neighbour, else
// nothing. Suitable means holding a unit to select or being a valid place for the selected one, so
// press, preview and release agree on the cell.
std::optional<Vector2Int> PlanningPhase::TouchTarget(engine::Vector2 screenPosition) const {
    GridManager* grid = Grid();
    if (!grid) return std::nullopt;
    const engine::Vector3 world = engine::Camera::main().ScreenToWorldPoint(screenPosition);
    const Vector2Int touched = grid->WorldToCell(world);
    auto takes = [&](Vector2Int c) {
        if (grid->GetUnitAt(c)) return true;
        return selectedUnitType != Units::VOID && CanPlaceSelectedUnit(c);
    };
    if (takes(touched)) return touched;
    // A thumb is wider than a cell: the nearest neighbour that can take the action, within half a cell.
    const float half = grid->grid.cellSize * 0.5f;
    std::optional<Vector2Int> best;
    float bestDistance = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const Vector2Int c{touched.x + dx, touched.y + dy};
            if ((dx == 0 && dy == 0) || !takes(c)) continue;
            const engine::Vector3 centre = grid->CellToWorld(c);
            // The gaps measure how far the touch lies outside the neighbour's square. With a cell
            // size of 1, a touch 0.3 right of the centre is 0.7 from the right neighbour's centre,
            // a gap of 0.2, so that cell qualifies. The left one is 1.3 away, a gap of 0.8, and is
            // refused. From the exact centre the gap is 0.5, which the comparison also refuses.
            const float gapX = std::max(0.0f, std::fabs(world.x - centre.x) - half);
            const float gapY = std::max(0.0f, std::fabs(world.y - centre.y) - half);
            if (std::max(gapX, gapY) >= half) continue;  // the middle of the touched cell reaches nowhere else
            const float d = std::hypot(world.x - centre.x, world.y - centre.y);
            // Ranked by distance to the centre, so a side neighbour usually beats a diagonal one.
            // On a tie the cell scanned first stays.
            if (!best || d < bestDistance) {
                best = c;
                bestDistance = d;
            }
        }
    return best;
}

bool PlanningPhase::IsPlacementTouch(engine::Vector2 screenPosition) const {
    if (selectedUnitType == Units::VOID || !game_.planningPhaseActive) return false;
    GridManager* grid = Grid();
    auto target = TouchTarget(screenPosition);
    // A target holding a unit means a selection, which need not wait for the release.
    return grid && target && !grid->GetUnitAt(*target);
}

void PlanningPhase::ShowPlacementTarget(engine::Vector2 screenPosition) {
    GridManager* grid = Grid();
    if (!grid) return;
    auto target = TouchTarget(screenPosition);
    if (target && !grid->GetUnitAt(*target) && !engine::UIInput::IsPointerOverUI())
        grid->SetSelectedTile(grid->CellToWorld(*target));
    else
        grid->ClearSelectedTile();
}

bool PlanningPhase::HasTouch() {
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

engine::Vector2 PlanningPhase::GetTouchPosition() const {
    if (engine::Input::GetMouseButtonDown(0)) return engine::Input::mousePosition();
    return {0, 0};
}

void PlanningPhase::HandleTouch(engine::Vector2 screenPosition) {
    const bool paused = GameSpeedManager::instance && GameSpeedManager::instance->IsPaused();
    // Outside the planning phase touches still work during a pause, so units and tiles can be
    // inspected. CanPlaceSelectedUnit refuses then, so nothing can be moved.
    if (!game_.planningPhaseActive && !paused) return;
    GridManager* grid = Grid();
    if (!grid) return;
    const engine::Vector3 world = engine::Camera::main().ScreenToWorldPoint(screenPosition);
    // Without a suitable target the raw cell is used, so a touch on an empty cell can still cancel
    // a selection or show a tile modifier. It may lie off the board.
    const Vector2Int cell = TouchTarget(screenPosition).value_or(grid->WorldToCell(world));
    engine::GameObject* obj = grid->GetObjectAt(cell);
    DescriptionText::Clear();
    if (obj) {
        if (Unit* unit = obj->GetComponent<Unit>()) SelectUnit(unit->GetUnitType(), unit);
        // An object that is not a unit also ends the touch here, so nothing is placed on it and
        // the selection stays.
        return;
    }
    if (selectedUnitType != Units::VOID) {
        if (CanPlaceSelectedUnit(cell)) {
            PlaceSelectedUnit(cell);
        } else {
            SoundManager::PlaySingle(game_.GetAudioSource(), SoundManager::ID::BIP_CANCEL, false);
            ClearUnitSelection();
        }
        return;
    }
    // Reached with nothing selected and no object on the cell, so the touch can only be about the
    // tile itself.
    grid->ClearTileModifierOutlines();
    if (Tile* tile = grid->GetTileAt(cell); tile && tile->HasModifier()) {
        TileModifier* modifier = tile->GetModifier();
        modifier->SetOutline();
        if (DescriptionText::instance) DescriptionText::instance->ShowTileModifierDescription(modifier);
    }
}

// ---- Selection ----------------------------------------------------------------------------------------

void PlanningPhase::SelectUnit(Units type, Unit* unit) {
    if (type == Units::VOID) {
        ClearUnitSelection();
        return;
    }
    GridManager* grid = Grid();
    SoundManager::PlaySingle(game_.GetAudioSource(), SoundManager::ID::BIP, false);
    selectedUnitType = type;
    selectedUnit = unit;
    // A board unit replaces a slot selection. With a null unit the slot is kept, because
    // SelectUnitSlot has stored it just before calling.
    if (unit) selectedUnitSlot_.Reset();
    if (SlotBar* bar = Bar()) bar->ResetSlotsOutline();
    if (grid) {
        // Old outlines go before the new one is set below; the other way round, the new outline
        // would be wiped too.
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

    // Allies and slot units can be placed, so the allowed columns are shown. For an enemy unit, or
    // outside the planning phase, a leftover overlay is removed.
    if (game_.planningPhaseActive && (IsSelectedUnitInPlayerTeam() || !unit)) {
        ShowPlacementOverlay();
        PhaseIndicator::ShowText(PLACE_UNIT_TEXT);
    } else if (grid) {
        grid->HideTileDarkOverlay();
    }
    if (RelicList::instance) RelicList::instance->SelectRelicsOfUnitType(type);
}

void PlanningPhase::ShowPlacementOverlay() {
    GridManager* grid = Grid();
    // An overlay already on show is kept, so going from one placeable unit to another does not
    // stack a second one.
    if (!grid || grid->HasTileDarkOverlay()) return;
    // Everything outside the placement columns goes dark, as far as the camera sees.
    const int w = GetUnitPlacementWidth();
    const int far = GridManager::GRID_WIDTH + 30;
    // Four rectangles that do not overlap: right of the placement columns, left of the board,
    // below it and above it. Overlapping ones would darken some cells twice.
    const CellRect areas[] = {
        {w, 0, far, GridManager::GRID_HEIGHT},
        {-far, 0, 0, GridManager::GRID_HEIGHT},
        {-far, -8, far, 0},
        {-far, GridManager::GRID_HEIGHT, far, 30},
    };
    const CellRect view = VisibleCells();
    for (const auto& a : areas) {
        // Cuts the area down to the view. With a placement width of 3 and a view from x 0 to 11,
        // the right area becomes 3 to 11, while the left one becomes 0 to 0 and is skipped as
        // empty.
        int x1 = std::max(a.x1, view.x1), x2 = std::min(a.x2, view.x2);
        int y1 = std::max(a.y1, view.y1), y2 = std::min(a.y2, view.y2);
        if (x1 < x2 && y1 < y2) grid->ShowTileDarkOverlay(x1, y1, x2, y2);
    }
}

void PlanningPhase::SelectUnitSlot(PlanningSlot* slot) {
    // Stored before SelectUnit, which keeps the slot when it gets no unit. A null slot leads to
    // type VOID, and SelectUnit then clears the whole selection.
    selectedUnitSlot_ = dynamic_cast<engine::Component*>(slot);
    SelectUnit(slot ? slot->GetUnitType() : Units::VOID, nullptr);
}

PlanningSlot* PlanningPhase::GetSelectedUnitSlot() const {
    return dynamic_cast<PlanningSlot*>(selectedUnitSlot_.Get());
}

bool PlanningPhase::HasSelectedGridUnit() const { return !Unit::IsGone(selectedUnit); }

bool PlanningPhase::IsSelectedUnitInPlayerTeam() const {
    return !Unit::IsGone(selectedUnit) && selectedUnit->team == Unit::TEAM_ALLY;
}

// Resets type, unit and slot together; one left behind could let CanPlaceSelectedUnit judge a mix
// of two selections. The visible traces of the selection go with them.
void PlanningPhase::ClearUnitSelection() {
    selectedUnitType = Units::VOID;
    selectedUnit.Reset();
    selectedUnitSlot_.Reset();
    if (SlotBar* bar = Bar()) bar->ResetSlotsOutline();
    if (GridManager* grid = Grid()) {
        grid->HideTileDarkOverlay();
        grid->ClearSelectedTile();
        grid->ClearUnitOutlines();
        grid->ClearTileModifierOutlines();
    }
    DescriptionText::Clear();
    PhaseIndicator::HideBanner();
}

// ---- Placement ----------------------------------------------------------------------------------------

int PlanningPhase::GetUnitPlacementWidth() const {
    // Relics can change the width, so it is worked out on each call. The overlay and the placement
    // test both ask here and therefore show and allow the same columns.
    return RelicRules::PlacementWidth(game_, PLACEMENT_WIDTH);
}

bool PlanningPhase::CanPlaceSelectedUnit(Vector2Int cell) const {
    // Two sources are allowed: a remembered slot with no live board unit, or an ally already
    // standing on the board. A selected enemy fails both and cannot be moved.
    const bool fromSlot = selectedUnitSlot_ && Unit::IsGone(selectedUnit);
    if (!fromSlot && !IsSelectedUnitInPlayerTeam()) return false;
    if (!game_.planningPhaseActive || selectedUnitType == Units::VOID) return false;
    // The width is a count of columns from 0, so a width of 3 allows columns 0, 1 and 2.
    if (!GridManager::InGrid(cell) || cell.x >= GetUnitPlacementWidth()) return false;
    // A touch on a unit selects it instead; the cell must still be free when asked directly.
    GridManager* grid = Grid();
    return !grid || !grid->GetObjectAt(cell);
}

void PlanningPhase::PlaceSelectedUnit(Vector2Int cell) {
    GridManager* grid = Grid();
    if (!grid || !CanPlaceSelectedUnit(cell)) return;
    if (Unit* unit = selectedUnit.Get(); unit && !Unit::IsGone(selectedUnit)) {
        // The unit already counts in the squad size, so a move leaves the run's figures alone.
        grid->MoveGameObject(unit->gameObject(), cell);
    } else {
        // From a slot; the slot keeps its unit when the unit cannot be made.
        if (!AddAlliedUnit(selectedUnitType, cell)) {
            SoundManager::PlaySingle(game_.GetAudioSource(), SoundManager::ID::BIP_CANCEL, false);
            ClearUnitSelection();
            return;
        }
        // Emptied after the unit exists, so the type is not in the bar and on the board at once,
        // nor lost from both.
        if (PlanningSlot* slot = GetSelectedUnitSlot()) slot->SetUnitType(Units::VOID);
        selectedUnitSlot_.Reset();
    }
    // Formation effects look at the new position once it is in place.
    game_.OnUnitPlacementChangedAfter(0.5f);
    engine::CameraShaker::Instance().ShakeOnce(1.5f, 2.0f, 0.2f, 0.2f);
    AnimationVFXFactory::GetInstance().Create(AnimationVFXFactory::DROP_SMOKE, grid->CellToWorld(cell));
    SoundManager::PlaySingle(game_.GetAudioSource(), SoundManager::ID::BOOM, true);
    // Comes last because the steps above still need the selected unit, type and slot.
    ClearUnitSelection();
}

Unit* PlanningPhase::AddAlliedUnit(Units type, Vector2Int cell) {
    GridManager* grid = Grid();
    if (!grid) return nullptr;
    Unit* unit = grid->AddUnit(type, Unit::TEAM_ALLY, cell);
    // Leaving before the team and the squad size are touched keeps both in step with the board
    // when no unit was made.
    if (!unit) return nullptr;
    game_.alliedTeam->AddUnit(unit);
    BattleRun& run = game_.Run();
    // The squad size is a sum of costs, not a head count. The maximum is not tested here; going
    // over it is caught by CanStartBattle.
    run.SetSquadSize(run.GetSquadSize() + CostOf(type));
    return unit;
}

Unit* PlanningPhase::AddEnemyUnit(Units type, Vector2Int cell) {
    GridManager* grid = Grid();
    if (!grid) return nullptr;
    Unit* unit = grid->AddUnit(type, Unit::TEAM_ENEMY, cell);
    // Enemies join their team without changing the run's squad size, which counts the allied army.
    if (unit) game_.enemyTeam->AddUnit(unit);
    return unit;
}

void PlanningPhase::RemoveSelectedUnit() {
    // Only an ally standing on the board goes back to the bar, and only while the army may be arranged.
    if (!game_.planningPhaseActive || !IsSelectedUnitInPlayerTeam()) return;
    Unit* unit = selectedUnit.Get();
    GridManager* grid = Grid();
    // The grid and the team let go of the unit before its object is destroyed, so neither is left
    // holding a dead one.
    if (grid) grid->RemoveGridUnit(unit);
    game_.alliedTeam->RemoveUnit(unit);
    BattleRun& run = game_.Run();
    // Must run before ClearUnitSelection, which resets the type to VOID and would lose the cost to
    // subtract. The bar is not filled here; TradeSelectedUnit sets its slot itself.
    run.SetSquadSize(run.GetSquadSize() - CostOf(selectedUnitType));
    engine::Destroy(unit->gameObject());
    ClearUnitSelection();
    game_.OnUnitPlacementChanged();
}

// Swaps the selected ally with the unit waiting in a slot, on the same cell. The squad size
// follows through the remove and add calls: at size 8, trading a unit of cost 3 for one of cost 2
// gives 8 - 3 + 2 = 7.
bool PlanningPhase::TradeSelectedUnit(PlanningSlot* slot) {
    if (!slot || slot->GetUnitType() == Units::VOID || !game_.planningPhaseActive || !IsSelectedUnitInPlayerTeam()) return false;
    Unit* unit = selectedUnit.Get();
    // Both types and the cell are copied first, because RemoveSelectedUnit clears the selection
    // and destroys the unit they are read from.
    const Units placedType = selectedUnitType, waitingType = slot->GetUnitType();
    const Vector2Int cell = unit->GetGridPos();
    RemoveSelectedUnit();
    slot->SetUnitType(placedType);
    if (!AddAlliedUnit(waitingType, cell)) {
        // The waiting unit cannot be made: it stays in its slot, the board unit stays off the board.
        slot->SetUnitType(waitingType);
        engine::Log::Warning("Trade refused: a " + std::string(UnitDescription::GetTypeName(waitingType)) +
                             " cannot stand on the board");
        // Asks for a new unit of the old type on the same cell; when it is made, its cost goes
        // back into the squad size. The old object is already destroyed and the selection stays
        // cleared.
        AddAlliedUnit(placedType, cell);
        return false;
    }
    game_.OnUnitPlacementChangedAfter(0.5f);
    SoundManager::PlaySingle(game_.GetAudioSource(), SoundManager::ID::BOOM, true);
    return true;
}

bool PlanningPhase::CanStartBattle() const {
    const BattleRun& run = game_.Run();
    const int size = run.GetSquadSize();
    // An empty army cannot start and the maximum itself is allowed: with a maximum of 5, sizes 1
    // to 5 pass while 0 and 6 do not.
    return size > 0 && size <= run.GetMaxSquadSize();
}

// ---- Pre-battle highlights ----------------------------------------------------------------------------

void PlanningPhase::ShowPreBattleHighlights() {
    GridManager* grid = Grid();
    auto& factory = AnimationVFXFactory::GetInstance();
    auto ascendAt = [&](Vector2Int cell) {
        if (grid) factory.Create(AnimationVFXFactory::ASCEND, grid->CellToWorld(cell));
    };
    // Answers nothing when the key is absent or not a number, so one malformed event loses its
    // highlight without stopping the rest. The presence test must come first, since indexing a
    // const JSON object with a missing key is undefined.
    auto number = [](const nlohmann::json& data, const char* key) -> std::optional<int> {
        if (!data.is_object() || !data.contains(key) || !data[key].is_number()) return std::nullopt;
        return data[key].get<int>();
    };
    using Type = PreBattleEvent::EventType;
    // Empties the queue: an event is taken out even when it cannot be shown, so a second call does
    // not repeat the highlights.
    while (auto evt = PreBattleQueue::GetInstance().ShiftEvent()) {
        if (evt->data.is_null()) continue;
        switch (evt->eventType) {
            case Type::NEW_UNIT:
            case Type::UPGRADE_UNIT_SLOT:
                if (auto type = number(evt->data, "unitType"); type && Bar())
                    Bar()->PulseSlot(static_cast<Units>(*type));
                break;
            case Type::UPGRADE_UNIT_MAP: {
                auto x = number(evt->data, "xOffset"), y = number(evt->data, "yOffset");
                // Both coordinates are needed; with one missing there is no highlight, rather than
                // one on a wrong cell.
                if (x && y) ascendAt({*x, *y});
                break;
            }
            case Type::NEW_RELIC: {
                auto id = number(evt->data, "relicId");
                const Relic* relic = id ? Relic::GetRelic(*id) : nullptr;
                if (!relic) break;
                if (RelicList::instance) RelicList::instance->PulseRelic(relic->id);
                // Besides the relic's own icon, the allies on the board whose type the relic lists
                // are highlighted, so the player sees whom it concerns.
                for (auto& u : game_.alliedTeam->GetUnits()) {
                    // The team list can still hold units that are gone, and these must be skipped
                    // before their type or position is read.
                    if (Unit::IsGone(u)) continue;
                    if (std::find(relic->units.begin(), relic->units.end(), u->GetUnitType()) != relic->units.end())
                        ascendAt(u->GetGridPos());
                }
                break;
            }
        }
    }
}
