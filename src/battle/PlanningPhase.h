#pragma once
#include <optional>

#include "battle/SlotBar.h"
#include "battle/UnitDescription.h"
#include "battle/Vector2Int.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

class GameManager;
class GridManager;
class Unit;

// The planning phase of a battle: reading touches, selecting a unit or a slot, placing, moving and taking
// back units, the squad size, whether the battle may start, and the highlights of what changed since the
// last battle. The battle controller owns one; the slot bar talks to it as its selection.
class PlanningPhase : public SlotSelection {
public:
    static constexpr int PLACEMENT_WIDTH = 4;
    static constexpr const char* PLACE_UNIT_TEXT = "PLACE UNIT";

    explicit PlanningPhase(GameManager& game);

    UnitDescription::units selectedUnitType = UnitDescription::units::VOID;
    engine::Ref<Unit> selectedUnit;

    // Each frame: a touch for the board selects, places or inspects.
    void Update();
    // A new press of the mouse or a new touch that is for the board (not on the interface, not a dialogue).
    bool HasTouch();
    engine::Vector2 GetTouchPosition() const;
    // Selects, places or inspects at the touched cell (planning, or while the battle is paused).
    void HandleTouch(engine::Vector2 screenPosition);
    // The cell a touch is for: the touched one when it holds a unit or can take the chosen unit, else the
    // nearest neighbour that can within half a cell of the touch; none when nothing is in reach.
    std::optional<Vector2Int> TouchTarget(engine::Vector2 screenPosition) const;
    // A placement waits for the finger to lift; the cell it will land on is shown meanwhile.
    bool IsPlacementPending() const { return pendingPlacement_; }

    void SelectUnit(UnitDescription::units type, Unit* unit);
    void SelectUnitSlot(PlanningSlot* slot) override;
    bool CanPlaceSelectedUnit(Vector2Int cell) const;
    void PlaceSelectedUnit(Vector2Int cell);
    void RemoveSelectedUnit() override;
    bool TradeSelectedUnit(PlanningSlot* slot) override;
    void ClearUnitSelection() override;
    bool IsSelectedUnitInPlayerTeam() const override;
    int GetUnitPlacementWidth() const;
    bool CanStartBattle() const;
    Unit* AddAlliedUnit(UnitDescription::units type, Vector2Int cell);
    Unit* AddEnemyUnit(UnitDescription::units type, Vector2Int cell);
    // The highlights of what changed since the last battle (the pre-battle queue), all at once.
    void ShowPreBattleHighlights();

    UnitDescription::units GetSelectedUnitType() const override { return selectedUnitType; }
    bool HasSelectedGridUnit() const override;
    PlanningSlot* GetSelectedUnitSlot() const override;

private:
    GridManager* Grid() const;
    SlotBar* Bar() const;
    void ShowPlacementOverlay();
    bool IsPlacementTouch(engine::Vector2 screenPosition) const;
    void ShowPlacementTarget(engine::Vector2 screenPosition);

    GameManager& game_;
    // The slot the selection came from, kept by handle: slots go with their scene.
    engine::Ref<engine::Component> selectedUnitSlot_;
    bool pendingPlacement_ = false;
};
