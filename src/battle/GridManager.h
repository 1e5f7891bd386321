#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "battle/BoardSize.h"
#include "battle/UnitDescription.h"
#include "battle/Vector2Int.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
}
class BattleContext;
class Tile;
class Unit;

// Maps cells to world positions and back: one world unit per cell, the reference point of cell (x, y) at
// world (x, y) relative to `origin`.
struct GridLayout {
    engine::Vector3 origin{0, 0, 0};
    float cellSize = 1.0f;

    engine::Vector3 CellToWorld(Vector2Int cell) const;
    // The cell whose reference point is nearest: floor(p + 0.5) per axis.
    Vector2Int WorldToCell(engine::Vector3 position) const;
};

// The battle scene's board: layout, the list of units on it and the geometric queries behaviours ask.
class GridManager : public engine::Component {
public:
    static constexpr int32_t GRID_WIDTH = BoardSize::WIDTH;
    static constexpr int32_t GRID_HEIGHT = BoardSize::HEIGHT;
    static constexpr int MAX_MINES = 4;
    static constexpr int MAX_BARBWIRE = 3;
    static constexpr int MAX_MUDPUDDLES = 6;
    static constexpr int MAX_FIRETILES = 5;
    // Tile kinds of the board builder.
    static constexpr int GRASS = 0;
    static constexpr int CLIFF_CENTER = 1;
    static constexpr int CLIFF_BOTTOM = 2;
    static constexpr int CLIFF_TOP = 3;
    static constexpr int TRENCH_CENTER = 4;
    static constexpr int TRENCH_END = 5;
    static constexpr int BACK_GRASS = 6;
    enum class props : int32_t { VOID = 0, WATCHTOWER = 1, CRATE = 2, TENT = 3, CLIFFPROP = 4, BARRACKS = 5, BUNKER = 6, ROAD = 7 };
    enum class modifier : int32_t { VOID = 0, LANDMINE = 1, BARBWIRE = 2, MUDPUDDLE = 3, FIRETILE = 4 };

    static constexpr const char* RANGE_INDICATOR_PREFAB = "Prefabs/UI/RangeIndicator";
    static constexpr const char* RANGE_INDICATOR_DISABLED_PREFAB = "Prefabs/UI/RangeIndicatorDisabled";
    static constexpr const char* DARK_OVERLAY_PREFAB = "Prefabs/Tiles/DarkOverlay";
    static constexpr const char* SELECTED_TILE_INDICATOR_PREFAB = "Prefabs/UI/SelectedTileIndicator";

    using UnitList = std::vector<engine::Ref<Unit>>;

    static GridManager* instance;

    // Fields.
    std::map<int, std::vector<std::string>> tileRefs;                 // tile kind -> tile templates
    std::map<UnitDescription::units, std::string> unitRefs;          // unit type -> unit template
    std::map<props, std::string> propRefs;
    std::map<modifier, std::string> modifierRefs;
    GridLayout grid;
    UnitList units;                                    // both teams, grid list order
    BattleContext* context = nullptr;                  // the battle this board plays; handed to every unit added
    std::vector<engine::Ref<engine::GameObject>> tiles;  // playfield ground tiles, creation order
    std::vector<engine::Ref<engine::GameObject>> darkOverlays;
    std::vector<engine::Ref<engine::GameObject>> rangeIndicators;
    engine::Ref<engine::GameObject> selectedTileIndicator;
    std::string rangeIndicatorPrefab = RANGE_INDICATOR_PREFAB;
    std::string rangeIndicatorDisabledPrefab = RANGE_INDICATOR_DISABLED_PREFAB;
    std::string darkOverlayPrefab = DARK_OVERLAY_PREFAB;

    void Awake() override;
    void OnDestroy() override;

    // Builds the ground: grass on the playfield (listed in `tiles`), back grass behind both lines, cliffs
    // above and below. The battlefield generator (trenches, scenery, hazards, weather) takes over later.
    void CreateGrid();

    // ---- Layout ---------------------------------------------------------------------------------
    engine::Vector3 CellToWorld(Vector2Int cell) const { return grid.CellToWorld(cell); }
    Vector2Int WorldToCell(engine::Vector3 position) const { return grid.WorldToCell(position); }
    static bool InGrid(Vector2Int cell) { return BoardSize::Contains(cell); }

    // ---- Membership and placement ---------------------------------------------------------------
    // Instantiates the template of `type` at the cell as a child of the board, sets its grid and team and
    // appends it. Null (with a log line) when the type has no template.
    Unit* AddUnit(UnitDescription::units type, int team, Vector2Int cell);
    void RemoveGridUnit(engine::GameObject* obj);
    void RemoveGridUnit(const Unit* unit);
    UnitList& GetGridUnits() { return units; }
    // The cells of the live units, in list order (what a saved placement must not land on).
    std::vector<Vector2Int> GetOccupiedCells() const;
    void MoveGameObject(engine::GameObject* obj, Vector2Int cell);
    // Fills unitRefs from the catalogue (file order); throws if the catalogue cannot load.
    void LoadUnitRefs();

    // ---- What stands where ----------------------------------------------------------------------
    // The unit object whose displayed position is on the cell, or null. Markers, tiles and effects are
    // never found.
    engine::GameObject* GetObjectAt(Vector2Int cell) const;
    Unit* GetUnitAt(Vector2Int cell) const;
    Tile* GetTileAt(Vector2Int cell) const;

    // ---- Range and line queries -----------------------------------------------------------------
    // Board cells at distance in (0, range], column by column from x = 0, upward within a column.
    virtual std::vector<Vector2Int> GetTilesInRange(Vector2Int cell, float range);
    UnitList GetUnitsInRange(Vector2Int origin, float range) const;
    UnitList GetUnitsInRangeTurnEnd(Vector2Int origin, float range) const;
    bool HasUnitOnTurnEnd(Vector2Int cell) const;
    bool HasObstacleBetween(Vector2Int origin, Vector2Int destination,
                            const std::vector<const Unit*>& excludedUnits = {}) const;
    UnitList GetLinedUpUnitsInRange(const Unit* unit, float range, bool useTurnEndPosition) const;

    // ---- Planning aids (drawing only) -----------------------------------------------------------
    void ShowTileDarkOverlay(int x1, int y1, int x2, int y2);
    void HideTileDarkOverlay();
    bool HasTileDarkOverlay() const;
    void AddRangeIndicator(Vector2Int cell, bool enabled);
    void AddRangeIndicators(Unit* unit);
    void ClearRangeIndicators();
    void SetUnitOutline(UnitDescription::units unitType, int team, const std::vector<Vector2Int>* formation = nullptr);
    void ClearUnitOutlines();
    void SetSelectedTile(engine::Vector3 worldPosition);
    void ClearSelectedTile();
    void ClearTileModifierOutlines();

    // ---- The model step -------------------------------------------------------------------------
    // While a turn is computed no unit moves on screen, so the controller freezes every unit's cell for
    // the duration of ProcessTurn: queries then read a cell table instead of converting transforms.
    // Adding, removing or repositioning a unit refreshes the table.
    void BeginModelStep();
    void EndModelStep();
    bool InModelStep() const { return modelStep_; }

private:
    struct Occupancy {
        struct Entry {
            const Unit* unit;
            Vector2Int cell;
            bool sandbags;
            int next;  // next entry on the same board cell, -1 at the end
        };
        std::vector<Entry> entries;      // grid list order
        int head[GRID_WIDTH * GRID_HEIGHT];
        std::vector<int> offBoard;       // entries whose cell is off the board
        void Build(const UnitList& list);
    };
    const Occupancy& CurrentOccupancy(Occupancy& scratch) const;
    bool ObstacleOnLine(const Occupancy& occ, Vector2Int origin, Vector2Int destination, const Unit* ex1,
                        const Unit* ex2, const std::vector<const Unit*>* exList) const;
    void InvalidateModelStep();

    bool modelStep_ = false;
    UnitList frozen_;
    mutable bool occupancyValid_ = false;
    mutable Occupancy occupancy_;
};
