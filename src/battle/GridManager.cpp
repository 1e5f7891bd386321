/*
 * Keeps the battle board: it lays the ground, holds the list of units of both teams, and answers
 * where units stand, what is in range and what blocks a line. Units enter through AddUnit and
 * leave through RemoveGridUnit, and list order decides which of two units on one cell is found
 * first. Outside a model step the queries work from the units' current cells; between
 * BeginModelStep and EndModelStep the lookups by cell and the line queries share one cached table,
 * which changes to the list or to a position mark stale. The drawing aids at the end keep
 * references to their markers so they can be removed later.
 */
#include "battle/GridManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "battle/BattleContext.h"
#include "battle/Tile.h"
#include "battle/TileModifier.h"
#include "battle/Unit.h"
#include "effects/StatusEffect.h"
#include "effects/StatusKind.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/World.h"

GridManager* GridManager::instance = nullptr;

// ---- Layout -------------------------------------------------------------------------------------

engine::Vector3 GridLayout::CellToWorld(Vector2Int cell) const {
    return {origin.x + static_cast<float>(cell.x) * cellSize, origin.y + static_cast<float>(cell.y) * cellSize, 0.0f};
}

// The floor matters below zero, where a plain cast would cut toward zero. With origin 0 and cell
// size 1, x = -0.7 gives floor(-0.2) = -1, while a cast would give 0; x = 1.5 gives 2.
Vector2Int GridLayout::WorldToCell(engine::Vector3 p) const {
    float fx = (p.x - origin.x) / cellSize, fy = (p.y - origin.y) / cellSize;
    return {static_cast<int32_t>(std::floor(fx + 0.5f)), static_cast<int32_t>(std::floor(fy + 0.5f))};
}

// ---- Lifecycle ----------------------------------------------------------------------------------

void GridManager::Awake() {
    // A second live board removes its own object and leaves `instance` with the first. It returns
    // before loading templates, so it never becomes usable.
    if (instance && instance != this && instance->IsAlive()) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    try {
        LoadUnitRefs();
    } catch (const std::exception& e) {
        // The catalogue reports a packaging error; AddUnit tries again and refuses the unit if it still fails.
        engine::Log::Error(e.what());
    }
}

void GridManager::OnDestroy() {
    // The check keeps a rejected duplicate from clearing the pointer to the board that is still in
    // use.
    if (instance == this) instance = nullptr;
}

namespace {
const std::vector<std::string> kGrass = {"Prefabs/Tiles/Grass", "Prefabs/Tiles/Grass2", "Prefabs/Tiles/Grass3",
                                         "Prefabs/Tiles/Grass4", "Prefabs/Tiles/Grass5"};
const std::vector<std::string> kBackGrass = {"Prefabs/Tiles/BackGrass", "Prefabs/Tiles/BackGrass2",
                                             "Prefabs/Tiles/BackGrass3"};
// A path listed twice is drawn more often: CliffTop2 fills two of the three places here, and the
// plain CliffCenter three of the four below.
const std::vector<std::string> kCliffTop = {"Prefabs/Tiles/CliffTop", "Prefabs/Tiles/CliffTop2", "Prefabs/Tiles/CliffTop2"};
const std::vector<std::string> kCliffCenter = {"Prefabs/Tiles/CliffCenter", "Prefabs/Tiles/CliffCenter",
                                               "Prefabs/Tiles/CliffCenter", "Prefabs/Tiles/CliffCenter2"};
const std::vector<std::string> kCliffBottom = {"Prefabs/Tiles/CliffBottom"};
// Scenery reaches this far past the board on either side, wider than any screen shows.
constexpr int SCENERY_FROM = -10, SCENERY_TO = 24;
}  // namespace

void GridManager::CreateGrid() {
    // Templates set before the call are kept; the defaults fill in only when the whole map is
    // empty.
    if (tileRefs.empty())
        tileRefs = {{GRASS, kGrass}, {BACK_GRASS, kBackGrass}, {CLIFF_TOP, kCliffTop}, {CLIFF_CENTER, kCliffCenter},
                    {CLIFF_BOTTOM, kCliffBottom}};
    // Picks one template of the kind at random and makes it a child of the board. A kind without
    // templates yields null, which the playfield loop has to skip. The draw comes from
    // VisualRandom, as it affects looks only.
    auto place = [this](int kind, Vector2Int cell) -> engine::GameObject* {
        const auto& refs = tileRefs[kind];
        if (refs.empty()) return nullptr;
        const std::string& path = refs[static_cast<size_t>(engine::VisualRandom::Range(0, static_cast<int>(refs.size())))];
        return engine::Prefabs::Instantiate(path, CellToWorld(cell), &transform());
    };
    for (int32_t x = 0; x < GRID_WIDTH; ++x)
        for (int32_t y = 0; y < GRID_HEIGHT; ++y) {
            engine::GameObject* tile = place(GRASS, {x, y});
            if (!tile) continue;
            if (!tile->GetComponent<Tile>()) tile->AddComponent<Tile>();
            // Only playfield grass is listed, so GetTileAt and ClearTileModifierOutlines never
            // look at the cliffs or the back grass.
            tiles.emplace_back(tile);
        }
    for (int32_t x = SCENERY_FROM; x <= SCENERY_TO; ++x) {
        place(CLIFF_TOP, {x, GRID_HEIGHT});
        place(CLIFF_BOTTOM, {x, 0});  // its edge hangs from row 0's reference point
        // Four rows of cliff on each side: rows -1 to -4 below the board, and GRID_HEIGHT + 1 to
        // GRID_HEIGHT + 4 above the cliff top.
        for (int32_t i = 0; i < 4; ++i) {
            place(CLIFF_CENTER, {x, -1 - i});
            place(CLIFF_CENTER, {x, GRID_HEIGHT + 1 + i});
        }
        // Playfield columns already have their grass, so back grass goes only to the left and
        // right of them.
        if (x >= 0 && x < GRID_WIDTH) continue;
        for (int32_t y = 0; y < GRID_HEIGHT; ++y) place(BACK_GRASS, {x, y});
    }
}

// Fills a local map and moves it in at the end. If the catalogue throws halfway, unitRefs keeps
// its former content, and an empty map stays empty, which is what AddUnit tests before trying
// again.
void GridManager::LoadUnitRefs() {
    std::map<UnitDescription::units, std::string> refs;
    for (auto type : UnitDescription::GetKeys()) refs[type] = UnitDescription::GetUnitDescription(type).prefab;
    unitRefs = std::move(refs);
}

// ---- Membership ---------------------------------------------------------------------------------

namespace {
// A reference can still resolve while its object is already marked destroyed, so both are tested.
// The list may hold such entries until they are removed, and the queries must pass over them.
bool IsLiveEntry(const engine::Ref<Unit>& u) {
    Unit* p = u.Get();
    return p && !p->gameObject()->IsDestroyed();
}
}  // namespace

Unit* GridManager::AddUnit(UnitDescription::units type, int team, Vector2Int cell) {
    if (unitRefs.empty()) {
        try {
            LoadUnitRefs();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Cannot add a unit: ") + e.what());
            return nullptr;
        }
    }
    auto it = unitRefs.find(type);
    if (it == unitRefs.end()) {
        engine::Log::Error("Cannot add a unit of type " + std::to_string(static_cast<int32_t>(type)) + " (" +
                           std::string(UnitDescription::GetTypeName(type)) + "): no template in the catalogue");
        return nullptr;
    }
    engine::GameObject* obj = engine::Prefabs::Instantiate(it->second, CellToWorld(cell), &transform());
    Unit* unit = obj->GetComponent<Unit>();
    if (!unit) return nullptr;
    // The description follows the type carried by the instantiated template, not the `type`
    // argument, so the unit's data agrees with what GetUnitType reports.
    unit->unitDescription = UnitDescription::FindUnitDescription(unit->GetUnitType());
    if (!unit->unitDescription) {
        engine::Log::Error("Template \"" + it->second + "\" carries unit type " + std::to_string(unit->unitType) +
                           ", which the catalogue does not define");
        engine::Destroy(obj);
        return nullptr;
    }
    unit->SetGrid(this);
    unit->SetContext(context);
    unit->SetTeam(team);
    // The unit joins the list only once it has its description, grid, context and team, so no
    // query can meet a half-prepared unit. A unit added during a model step appears in the next
    // table lookup.
    units.emplace_back(unit);
    InvalidateModelStep();
    return unit;
}

// Takes the unit off the list without destroying its object, and sweeps out empty references in
// the same pass. The other units keep their order.
void GridManager::RemoveGridUnit(engine::GameObject* obj) {
    units.erase(std::remove_if(units.begin(), units.end(),
                               [obj](const engine::Ref<Unit>& u) { return !u || u->gameObject() == obj; }),
                units.end());
    InvalidateModelStep();
}

void GridManager::RemoveGridUnit(const Unit* unit) {
    if (unit) RemoveGridUnit(unit->gameObject());
}

void GridManager::MoveGameObject(engine::GameObject* obj, Vector2Int cell) {
    if (!obj) return;
    obj->transform().SetPosition(CellToWorld(cell));
    // During a model step the unit carries a frozen cell, which has to follow the new position;
    // otherwise the rebuilt table would put the unit back on its old cell.
    if (Unit* u = obj->GetComponent<Unit>(); u && u->hasFrozenCell_) u->frozenCell_ = cell;
    InvalidateModelStep();
}

// ---- Model step ---------------------------------------------------------------------------------

void GridManager::BeginModelStep() {
    // A step that is still open is closed first, so its frozen flags do not leak into the new one.
    EndModelStep();
    frozen_.clear();
    for (auto& u : units) {
        if (!IsLiveEntry(u)) continue;
        // The flag is dropped before GetGridPos and raised after it, so that the cell is taken
        // from the unit's present position and not from an earlier freeze.
        u->hasFrozenCell_ = false;
        u->frozenCell_ = u->GetGridPos();
        u->hasFrozenCell_ = true;
        frozen_.push_back(u);
    }
    modelStep_ = true;
    // The table is not built here but by the first query that needs it.
    occupancyValid_ = false;
}

void GridManager::EndModelStep() {
    if (!modelStep_) return;
    modelStep_ = false;
    occupancyValid_ = false;
    // Also the units removed from the list during the step.
    for (auto& u : frozen_)
        if (u) u->hasFrozenCell_ = false;
    frozen_.clear();
}

void GridManager::InvalidateModelStep() { occupancyValid_ = false; }

// Indexes the live units by cell. `head` holds the first entry of each board cell, column by
// column, or -1 when the cell is empty, and `next` links further units on the same cell. Off-board
// units have no slot in `head` and are listed apart. Entries hold raw pointers, so a table must
// not outlive the units it was built from.
void GridManager::Occupancy::Build(const UnitList& list) {
    entries.clear();
    offBoard.clear();
    std::fill(std::begin(head), std::end(head), -1);
    entries.reserve(list.size());
    for (auto& u : list) {
        if (!IsLiveEntry(u)) continue;
        entries.push_back({u.Get(), u->GetGridPos(), u->GetUnitType() == UnitDescription::units::SANDBAGS, -1});
    }
    // Chains keep grid list order: link from the back.
    for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i) {
        // If entries 0 and 2 share a cell, 2 is linked first and 0 is put in front of it, giving
        // 0, 2, -1. The head is thus the unit a scan of the list would meet first.
        Vector2Int c = entries[i].cell;
        if (InGrid(c)) {
            int& h = head[c.x * GRID_HEIGHT + c.y];
            entries[i].next = h;
            h = i;
        }
    }
    for (int i = 0; i < static_cast<int>(entries.size()); ++i)
        if (!InGrid(entries[i].cell)) offBoard.push_back(i);
}

// Within a model step, returns the shared table, rebuilt only when stale. Outside one, units may
// move between two queries, so a new table is built in `scratch`; the result then refers to the
// caller's object and is valid only as long as that lives.
const GridManager::Occupancy& GridManager::CurrentOccupancy(Occupancy& scratch) const {
    if (modelStep_) {
        if (!occupancyValid_) {
            occupancy_.Build(units);
            occupancyValid_ = true;
        }
        return occupancy_;
    }
    scratch.Build(units);
    return scratch;
}

// ---- What stands where --------------------------------------------------------------------------

engine::GameObject* GridManager::GetObjectAt(Vector2Int cell) const {
    if (Unit* u = GetUnitAt(cell)) return u->gameObject();
    return nullptr;
}

Unit* GridManager::GetUnitAt(Vector2Int cell) const {
    // Both branches return the first live unit in list order. Outside a step a plain scan is
    // enough for one cell and saves building a table.
    if (modelStep_) {
        Occupancy scratch;
        const Occupancy& occ = CurrentOccupancy(scratch);
        if (InGrid(cell)) {
            int i = occ.head[cell.x * GRID_HEIGHT + cell.y];
            return i >= 0 ? const_cast<Unit*>(occ.entries[i].unit) : nullptr;
        }
        for (int i : occ.offBoard)
            if (occ.entries[i].cell == cell) return const_cast<Unit*>(occ.entries[i].unit);
        return nullptr;
    }
    for (auto& u : units)
        if (IsLiveEntry(u) && u->GetGridPos() == cell) return u.Get();
    return nullptr;
}

Tile* GridManager::GetTileAt(Vector2Int cell) const {
    if (!InGrid(cell)) return nullptr;
    for (auto& t : tiles) {
        if (!t || t->IsDestroyed()) continue;
        // Tiles are matched by where they stand, not by their index, so a missing tile does not
        // shift the others.
        if (WorldToCell(t->transform().position()) == cell) return t->GetComponent<Tile>();
    }
    return nullptr;
}

// ---- Range and line queries ---------------------------------------------------------------------

std::vector<Vector2Int> GridManager::GetTilesInRange(Vector2Int cell, float range) {
    std::vector<Vector2Int> out;
    for (int32_t x = 0; x < GRID_WIDTH; ++x)
        for (int32_t y = 0; y < GRID_HEIGHT; ++y) {
            float d = Vector2Int::Distance({x, y}, cell);
            // The cell itself, at distance 0, is left out. GetUnitsInRange has no such test and
            // returns a unit standing on the origin too, so callers that don't want it must filter
            // it.
            if (d > 0.0f && d <= range) out.push_back({x, y});
        }
    return out;
}

GridManager::UnitList GridManager::GetUnitsInRange(Vector2Int origin, float range) const {
    UnitList out;
    for (auto& u : units)
        if (IsLiveEntry(u) && Vector2Int::Distance(u->GetGridPos(), origin) <= range) out.push_back(u);
    return out;
}

// Measures to each unit's turnEndPosition instead of its current cell, so the two range queries
// can differ for a unit that has a move pending.
GridManager::UnitList GridManager::GetUnitsInRangeTurnEnd(Vector2Int origin, float range) const {
    UnitList out;
    for (auto& u : units)
        if (IsLiveEntry(u) && Vector2Int::Distance(u->turnEndPosition, origin) <= range) out.push_back(u);
    return out;
}

bool GridManager::HasUnitOnTurnEnd(Vector2Int cell) const {
    return std::any_of(units.begin(), units.end(),
                       [cell](const engine::Ref<Unit>& u) { return IsLiveEntry(u) && u->turnEndPosition == cell; });
}

// Walks from origin to destination in steps of one and reports the first blocking unit. The origin
// is not sampled but the destination is, so a unit standing there blocks unless it is excluded.
// With straight-line distance, (0,0) to (3,1) has length 3.16 and samples (1,0), (2,1), (3,1) and
// (3,1) again.
bool GridManager::ObstacleOnLine(const Occupancy& occ, Vector2Int origin, Vector2Int destination, const Unit* ex1,
                                 const Unit* ex2, const std::vector<const Unit*>* exList) const {
    // Length first: a zero-length line has no direction and nothing between its ends.
    float dx = static_cast<float>(destination.x - origin.x), dy = static_cast<float>(destination.y - origin.y);
    float length = Vector2Int::Distance(destination, origin);
    if (!(length > 0.0f)) return false;
    float ux = dx / length, uy = dy / length;

    auto excluded = [&](const Unit* u) {
        if (u == ex1 || u == ex2) return true;
        return exList && std::find(exList->begin(), exList->end(), u) != exList->end();
    };
    // Candidates are the units within the line's length of the origin; sandbags never block.
    auto blocks = [&](const Occupancy::Entry& e) {
        return !e.sandbags && !excluded(e.unit) && Vector2Int::Distance(e.cell, origin) <= length;
    };

    float t = 0.0f;
    do {
        // Capping at the length makes the last sample the destination itself and ends the loop
        // when the length is not a whole number.
        t = std::min(length, t + 1.0f);
        // Halves go to the even integer (the default rounding mode), not away from zero.
        Vector2Int cell{static_cast<int32_t>(std::nearbyint(static_cast<float>(origin.x) + t * ux)),
                        static_cast<int32_t>(std::nearbyint(static_cast<float>(origin.y) + t * uy))};
        if (InGrid(cell)) {
            for (int i = occ.head[cell.x * GRID_HEIGHT + cell.y]; i >= 0; i = occ.entries[i].next)
                if (blocks(occ.entries[i])) return true;
        } else {
            for (int i : occ.offBoard)
                if (occ.entries[i].cell == cell && blocks(occ.entries[i])) return true;
        }
    } while (t < length);
    return false;
}

bool GridManager::HasObstacleBetween(Vector2Int origin, Vector2Int destination,
                                     const std::vector<const Unit*>& excludedUnits) const {
    Occupancy scratch;
    const Occupancy& occ = CurrentOccupancy(scratch);
    // The two null units match no entry; only the list excludes. Callers asking about a target
    // must put it in the list, or it counts as an obstacle on its own cell.
    return ObstacleOnLine(occ, origin, destination, nullptr, nullptr, &excludedUnits);
}

// Finds the units of other teams that are in range with a free line to them. useTurnEndPosition
// shifts only the centre of the range test; the line still starts at the unit's current cell. One
// table serves all the lines.
GridManager::UnitList GridManager::GetLinedUpUnitsInRange(const Unit* unit, float range, bool useTurnEndPosition) const {
    UnitList out;
    if (!unit) return out;
    Occupancy scratch;
    const Occupancy& occ = CurrentOccupancy(scratch);
    Vector2Int from = unit->GetGridPos();
    Vector2Int center = useTurnEndPosition ? unit->turnEndPosition : from;
    // The same walk as GetUnitsInRange, over the table's cells (grid list order).
    for (const auto& e : occ.entries) {
        const Unit* c = e.unit;
        if (Vector2Int::Distance(e.cell, center) > range) continue;
        if (c->team == unit->team) continue;
        // A GHOST unit is not returned as a target, yet the line test does not look at that
        // status, so it can still block the line to another unit.
        if (c->HasStatus(StatusEffect::effect::GHOST)) continue;
        // The costliest test comes last. Both ends are excluded because the target stands on the
        // sampled destination cell and would block itself.
        if (ObstacleOnLine(occ, from, e.cell, unit, c, nullptr)) continue;
        out.emplace_back(const_cast<Unit*>(c));
    }
    return out;
}

// ---- Planning aids ------------------------------------------------------------------------------

void GridManager::ShowTileDarkOverlay(int x1, int y1, int x2, int y2) {
    for (int i = std::min(x1, x2); i < std::max(x1, x2); ++i)
        for (int j = std::min(y1, y2); j < std::max(y1, y2); ++j)
            darkOverlays.emplace_back(engine::Prefabs::Instantiate(darkOverlayPrefab, CellToWorld({i, j}), &transform()));
}

void GridManager::HideTileDarkOverlay() {
    for (auto& o : darkOverlays)
        if (o) engine::Destroy(o.Get());
    darkOverlays.clear();
}

bool GridManager::HasTileDarkOverlay() const {
    return std::any_of(darkOverlays.begin(), darkOverlays.end(), [](const auto& o) { return bool(o); });
}

void GridManager::AddRangeIndicator(Vector2Int cell, bool enabled) {
    const std::string& path = enabled ? rangeIndicatorPrefab : rangeIndicatorDisabledPrefab;
    auto* marker = engine::Prefabs::Instantiate(path, CellToWorld(cell), &transform());
    rangeIndicators.emplace_back(marker);
}

void GridManager::AddRangeIndicators(Unit* unit) {
    ClearRangeIndicators();
    if (!unit) return;
    std::vector<Vector2Int> marked;
    for (Vector2Int cell : unit->GetTilesInRange()) {
        // A cell that the unit lists more than once gets a single marker, so markers do not pile
        // up. The marker's look then depends on whether the unit has a line to the cell.
        if (std::find(marked.begin(), marked.end(), cell) != marked.end()) continue;
        marked.push_back(cell);
        AddRangeIndicator(cell, unit->HasLignOfSight(cell));
    }
}

std::vector<Vector2Int> GridManager::GetOccupiedCells() const {
    std::vector<Vector2Int> cells;
    for (const auto& u : units)
        if (!Unit::IsGone(u)) cells.push_back(u->GetGridPos());
    return cells;
}

void GridManager::ClearRangeIndicators() {
    for (auto& o : rangeIndicators)
        if (o) engine::Destroy(o.Get());
    rangeIndicators.clear();
}

void GridManager::SetUnitOutline(UnitDescription::units unitType, int team, const std::vector<Vector2Int>* formation) {
    bool planning = context && context->IsPlanningPhase();
    // The loop runs over a copy, so a change to `units` while outlines are being set cannot
    // invalidate the iteration.
    auto list = units;
    for (auto& u : list) {
        if (!IsLiveEntry(u) || u->GetUnitType() != unitType || u->GetTeam() != team) continue;
        u->SetOutline();
        if (planning && formation) {
            Vector2Int cell = u->GetGridPos();
            // Formation offsets are relative to the unit: (-1,0) for a unit on (3,2) marks (2,2).
            // Markers from earlier calls stay until they are cleared.
            for (Vector2Int offset : *formation) AddRangeIndicator(cell + offset, true);
        }
    }
}

void GridManager::ClearUnitOutlines() {
    // Formation markers are range indicators, so they go together with the outlines, as do those
    // placed by AddRangeIndicators.
    ClearRangeIndicators();
    for (auto& u : units)
        if (IsLiveEntry(u)) u->ResetOutline();
}

void GridManager::SetSelectedTile(engine::Vector3 worldPosition) {
    // One marker is created on first use and then moved. The position is taken as given, so
    // callers wanting it on a cell pass a converted cell position.
    if (!selectedTileIndicator)
        selectedTileIndicator = engine::Prefabs::Instantiate(SELECTED_TILE_INDICATOR_PREFAB, worldPosition, &transform());
    else
        selectedTileIndicator->transform().SetPosition(worldPosition);
}

void GridManager::ClearSelectedTile() {
    if (selectedTileIndicator) engine::Destroy(selectedTileIndicator.Get());
    // The reference is dropped at once, so the next SetSelectedTile creates a new marker instead
    // of moving one that is being destroyed.
    selectedTileIndicator.Reset();
}

void GridManager::ClearTileModifierOutlines() {
    for (auto& t : tiles) {
        if (!t) continue;
        if (auto* tile = t->GetComponent<Tile>(); tile && tile->HasModifier()) tile->GetModifier()->ResetOutline();
    }
}
