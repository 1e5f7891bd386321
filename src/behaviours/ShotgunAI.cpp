/*
 * Chooses a direction, then fires a spread along it, or moves when no direction holds an enemy
 * worth shooting. Start builds two offset tables, and targeting, firing and the range displays all
 * read them, so until then no direction yields a target. GetShootDirection only counts enemies.
 * Attack then works out its targets again, cell by cell, collects the shots as events and queues
 * them as one volley. The chosen direction stays stored after the turn, where WillMove reads it.
 */
#include "behaviours/ShotgunAI.h"

#include <algorithm>
#include <utility>

#include "battle/GridManager.h"
#include "behaviours/BehaviourTemplate.h"
#include "effects/StatusEffect.h"
#include "effects/StatusKind.h"
#include "effects/relics/RelicRules.h"
#include "platform/GameObject.h"

using Dir = ShotgunAI::ShootDirection;

void ShotgunAI::Start() {
    Unit::Start();
    BehaviourTemplate::ShowTeamMarker(*this);
    bulletPrefab = BehaviourTemplate::BULLET_PREFAB;
    InitializeRangeRefs();
    RelicRules::OnStart(*this);
}

// Both tables are assigned whole before anything is appended, so building them again replaces the
// old patterns instead of piling up offsets.
void ShotgunAI::InitializeRangeRefs() {
    shortRangeRefs = {{Dir::EAST, {1, 0}},       {Dir::WEST, {-1, 0}},      {Dir::NORTH, {0, 1}},
                      {Dir::SOUTH, {0, -1}},     {Dir::SOUTHEAST, {1, -1}}, {Dir::SOUTHWEST, {-1, -1}},
                      {Dir::NORTHEAST, {1, 1}},  {Dir::NORTHWEST, {-1, 1}}};
    // Neighbouring fans share cells: {2, 1} belongs to both EAST and NORTHEAST. A straight fan has
    // three cells and a diagonal one has two.
    midRangeRefs = {{Dir::EAST, {{2, 0}, {2, 1}, {2, -1}}},  {Dir::WEST, {{-2, 0}, {-2, 1}, {-2, -1}}},
                    {Dir::NORTH, {{0, 2}, {1, 2}, {-1, 2}}}, {Dir::SOUTH, {{0, -2}, {1, -2}, {-1, -2}}},
                    {Dir::SOUTHEAST, {{2, -1}, {1, -2}}},    {Dir::SOUTHWEST, {{-2, -1}, {-1, -2}}},
                    {Dir::NORTHEAST, {{2, 1}, {1, 2}}},      {Dir::NORTHWEST, {{-2, 1}, {-1, 2}}}};
    // The rule is given a base reach of 0, so any other result means something extends the spread.
    // Each direction then gains one cell, for example {3, 0} for EAST, which makes four.
    if (RelicRules::SpreadReach(*this, 0) == 0) return;
    const std::pair<Dir, Vector2Int> further[] = {
        {Dir::EAST, {3, 0}},       {Dir::WEST, {-3, 0}},       {Dir::NORTH, {0, 3}},      {Dir::SOUTH, {0, -3}},
        {Dir::SOUTHEAST, {2, -2}}, {Dir::SOUTHWEST, {-2, -2}}, {Dir::NORTHEAST, {2, 2}}, {Dir::NORTHWEST, {-2, 2}}};
    for (auto& [dir, offset] : further) midRangeRefs[dir].push_back(offset);
}

// The result is a reference, so the empty list is static and outlives the call. It is what VOID
// gets, and what every direction gets before the patterns are built.
const std::vector<Vector2Int>& ShotgunAI::MidOffsets(ShootDirection dir) const {
    static const std::vector<Vector2Int> none;
    auto it = midRangeRefs.find(dir);
    return it == midRangeRefs.end() ? none : it->second;
}

bool ShotgunAI::HasAllyAt(Vector2Int cell) const {
    Unit* u = grid ? grid->GetUnitAt(cell) : nullptr;
    return u && u->team == team;
}

// Counts what makes a direction worth choosing, which differs from what gets shot. With an
// adjacent enemy at health 5 and a damage buffer of 5, plus two enemies in the fan, the result
// holds two units, yet the adjacent one is still fired at.
ShotgunAI::UnitList ShotgunAI::GetTargets(ShootDirection dir) {
    UnitList out;
    if (!grid) return out;
    auto shortRef = shortRangeRefs.find(dir);
    if (shortRef == shortRangeRefs.end()) return out;  // not a direction, or the patterns are not built yet
    Vector2Int here = GetGridPos();
    if (Unit* adjacent = grid->GetUnitAt(here + shortRef->second)) {
        if (adjacent->team == team) return out;  // an ally blocks the whole direction
        // An adjacent enemy already covered by this turn's damage is not worth turning for.
        if (adjacent->GetDamageBuffer() < adjacent->GetHealth()) out.emplace_back(adjacent);
    }
    // Allies in the fan are skipped and do not block it. Unlike the adjacent enemy, those here
    // count even when this turn's damage already covers them.
    for (Vector2Int offset : MidOffsets(dir))
        if (Unit* u = grid->GetUnitAt(here + offset); u && u->team != team) out.emplace_back(u);
    // Ghosted units are taken out last, from the adjacent cell and the fan alike, so a direction
    // holding only ghosts counts as empty.
    std::erase_if(out, [](const engine::Ref<Unit>& u) { return u->HasStatus(StatusEffect::effect::GHOST); });
    return out;
}

ShotgunAI::ShootDirection ShotgunAI::GetShootDirection() {
    ShootDirection best = Dir::VOID;
    size_t bestCount = 0;
    for (ShootDirection dir : CHOICE_ORDER) {
        size_t count = GetTargets(dir).size();
        // The strict comparison keeps the earlier direction on a tie: NORTH with 2 stays ahead of
        // EAST with 2. A count of 0 never beats the starting value, so VOID comes back when nobody
        // is worth a shot.
        if (count > bestCount) {
            bestCount = count;
            best = dir;
        }
    }
    return best;
}

void ShotgunAI::ProcessTurn() {
    Unit::ProcessTurn();
    RelicRules::OnTurn(*this);
    if (!CanAct()) return;  // direction keeps last turn's choice
    direction = GetShootDirection();
    if (direction != Dir::VOID)
        Attack(direction);
    else if (CanMove())
        Move();
}

// The depth is set to 0 so that the shots start in the board plane, whatever z the unit is placed
// at.
engine::Vector3 ShotgunAI::SpreadSource() const {
    engine::Vector3 p = transform().position();
    p.z = 0.0f;
    return p;
}

void ShotgunAI::Attack(ShootDirection dir) {
    OnAttack();
    std::vector<std::unique_ptr<GameEvent>> events;
    // Cleared before the two halves run, because both append to it; otherwise units hit by earlier
    // volleys would stay listed.
    attackedTargets.clear();
    ShortRangeAttack(dir, events);
    MidRangeAttack(dir, events);
    // The adjacent shot goes in ahead of the fan's pellets, and the whole list is handed over at
    // once.
    BehaviourTemplate::QueueVolley(std::move(events));
}

void ShotgunAI::ShortRangeAttack(ShootDirection dir, std::vector<std::unique_ptr<GameEvent>>& events) {
    // Fired even at a covered or ghosted enemy: it stands in the way of the spread.
    auto shortRef = shortRangeRefs.find(dir);
    if (shortRef == shortRangeRefs.end()) return;
    engine::GameObject* target = GetTargetAt(GetGridPos() + shortRef->second, false);
    // An empty adjacent cell costs only this shot; Attack still goes on to the fan.
    if (!target) return;
    events.push_back(std::make_unique<UnitAttackEvent>(this, GetStrength(), SpreadSource(), target, bulletPrefab));
    if (Unit* u = Unit::FromObject(target)) attackedTargets.emplace_back(u);
}

// Cells that yield no target at all are dropped, so the result can be shorter than the offset list
// and its indexes need not match.
std::vector<engine::GameObject*> ShotgunAI::GetMidRangeTargets(ShootDirection dir) {
    std::vector<engine::GameObject*> out;
    Vector2Int here = GetGridPos();
    for (Vector2Int offset : MidOffsets(dir))
        if (engine::GameObject* target = GetTargetAt(here + offset, true)) out.push_back(target);
    return out;
}

void ShotgunAI::MidRangeAttack(ShootDirection dir, std::vector<std::unique_ptr<GameEvent>>& events) {
    for (engine::GameObject* target : GetMidRangeTargets(dir)) {
        events.push_back(std::make_unique<UnitAttackEvent>(this, GetStrength(), SpreadSource(), target, bulletPrefab));
        // A pellet flying at a ground tile still makes an event, but only units are recorded as
        // attacked.
        if (Unit* u = Unit::FromObject(target)) attackedTargets.emplace_back(u);
    }
}

void ShotgunAI::ProcessPostTurn() { RelicRules::OnPostTurn(*this); }

// Rests on the direction stored by the last turn that chose one, so it does not look at the board
// again.
bool ShotgunAI::WillMove() {
    if (!CanAct() || direction != Dir::VOID) return false;
    return CanMove();
}

// An ally next to the unit, or an adjacent cell off the board, closes its whole direction. With an
// ally at offset {1, 0} the EAST cells are skipped, but {2, 1} can still come in through
// NORTHEAST.
std::vector<Vector2Int> ShotgunAI::GetTilesInLineOfSight() {
    std::vector<Vector2Int> cells;
    Vector2Int here = GetGridPos();
    for (auto& [dir, offset] : shortRangeRefs) {
        Vector2Int adjacent = here + offset;
        if (!GridManager::InGrid(adjacent) || HasAllyAt(adjacent)) continue;
        cells.push_back(adjacent);
        for (Vector2Int mid : MidOffsets(dir))
            if (GridManager::InGrid(here + mid)) cells.push_back(here + mid);
    }
    return cells;
}

bool ShotgunAI::HasLignOfSight(Vector2Int cell) {
    // The line of sight list tests only adjacent cells for allies, so an ally standing in a fan
    // has to be ruled out here.
    if (HasAllyAt(cell)) return false;
    auto cells = GetTilesInLineOfSight();
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// Unlike the line of sight, this ignores allies in the way. Cells shared by two fans appear twice,
// so the size of the result is not a count of distinct cells.
std::vector<Vector2Int> ShotgunAI::GetTilesInRange() {
    std::vector<Vector2Int> cells;
    Vector2Int here = GetGridPos();
    for (auto& [dir, offset] : shortRangeRefs)
        if (GridManager::InGrid(here + offset)) cells.push_back(here + offset);
    for (auto& [dir, offsets] : midRangeRefs)
        for (Vector2Int offset : offsets)
            if (GridManager::InGrid(here + offset)) cells.push_back(here + offset);
    return cells;
}

void ShotgunAI::OnUnitPlacementChanged() {
    Unit::OnUnitPlacementChanged();
    RelicRules::OnPlacementChanged(*this);
    CheckRiotShieldEffect();
}

void ShotgunAI::CheckRiotShieldEffect() {
    if (!IsRiotShield()) return;
    // ProtectedEffect to unarmoured allies in its formation cells attaches here once that formation effect lands.
}
