/*
 * Builds a unit's gauge from sprites and keeps its bar moving towards the unit's health. Awake
 * makes the fixed parts, SetUnit fits them to a unit and rebuilds its ticks and armour icons, and
 * FixedUpdate then reads the health, fires the hit trigger and eases the bar. AttachTo is the
 * entry point that does this set-up for a unit's object. The icons list holds ticks and armour
 * together, told apart by object name.
 */
#include "presentation/hud/UnitHealthGauge.h"

#include <algorithm>
#include <cmath>

#include "battle/Unit.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
// gauge-back and gauge-fill are 64 units wide: 0.5 cell, drawn at 1.8 for the gauge's 0.9.
constexpr float KIT_SCALE = UnitHealthGauge::GAUGE_WIDTH * 128.0f / 64.0f;
// PositionsOf finds ticks and armour icons by these names, so SetUnit has to give them to the
// objects it makes.
constexpr const char* TICK_NAME = "HealthTick";
constexpr const char* ARMOR_NAME = "ArmorIcon";
}  // namespace

void UnitHealthGauge::Awake() {
    transform().localPosition = {0, GAUGE_Y, 0};
    auto* back = engine::CreateObject("GaugeBack", &transform());
    back->transform().localScale = {KIT_SCALE, KIT_SCALE, 1};
    auto* backSr = back->AddComponent<engine::SpriteRenderer>();
    backSr->SetSprite(BACK_SPRITE);
    backSr->sortingOrder = SORTING_ORDER;

    // The bar's origin is the gauge's left edge; its fill is centred half a gauge to the right, so scaling
    // the bar grows the fill from the left.
    auto* barObj = engine::CreateObject("GaugeBar", &transform());
    // At scale 1 the fill is centred on 0. At 0.5 its centre moves to -0.225 and its width halves
    // to 0.45, so it spans -0.45 to 0 and the left edge stays put.
    barObj->transform().localPosition = {MIX_TICK_X, 0, 0};
    bar = barObj;
    auto* fill = engine::CreateObject("GaugeFill", &barObj->transform());
    fill->transform().localPosition = {GAUGE_WIDTH / 2, 0, 0};
    fill->transform().localScale = {KIT_SCALE, KIT_SCALE, 1};
    auto* fillSr = fill->AddComponent<engine::SpriteRenderer>();
    fillSr->SetSprite(ALLY_FILL_SPRITE);
    fillSr->sortingOrder = SORTING_ORDER + 1;
    fill_ = fillSr;

    auto* mark = engine::CreateObject("TeamMark", &transform());
    mark->transform().localPosition = {MARK_X, 0, 0};
    mark->transform().localScale = {MARK_SCALE, MARK_SCALE, 1};
    // The mark has no picture until SetUnit knows the team.
    auto* markSr = mark->AddComponent<engine::SpriteRenderer>();
    markSr->sortingOrder = SORTING_ORDER + 3;
    mark_ = markSr;
}

std::string UnitHealthGauge::MarkSprite() const {
    auto* sr = mark_.Get();
    return sr && sr->sprite ? sr->sprite->path : std::string();
}

// Going through the object turns the const reference into the pointer SetUnit takes. The whole
// set-up is redone, including the remembered health.
void UnitHealthGauge::Refresh(const Unit& target) { SetUnit(Unit::FromObject(target.gameObject())); }

// Awake must have built the fill and mark first, or their sprites are skipped. A null unit removes
// the icons and leaves the rest as it was.
void UnitHealthGauge::SetUnit(Unit* target) {
    for (auto& icon : icons)
        if (icon) engine::Destroy(icon.Get());
    icons.clear();
    unit = target;
    if (!target) return;
    // Starting from the present health keeps damage taken earlier from counting as a new hit.
    lastHealth = target->GetHealth();
    // Tall pictures (mechs, the boss) carry their gauge above their own top edge.
    float y = GAUGE_Y;
    // A picture 2 units tall with pivot 0.5 puts the gauge at 1.02; one 1 unit tall gives 0.52, so
    // the usual 0.64 stays.
    if (auto* sr = target->GetSpriteRenderer(); sr && sr->sprite && !sr->sprite->missing)
        y = std::max(GAUGE_Y, sr->sprite->WorldSize().y * sr->sprite->pivot.y + 0.02f);
    transform().localPosition = {0, y, 0};
    const bool enemy = target->GetTeam() == Unit::TEAM_ENEMY;
    if (auto* sr = fill_.Get()) sr->SetSprite(enemy ? ENEMY_FILL_SPRITE : ALLY_FILL_SPRITE);
    if (auto* sr = mark_.Get()) sr->SetSprite(enemy ? ENEMY_MARK_SPRITE : ALLY_MARK_SPRITE);

    const int maxHealth = target->GetMaxHealth();
    // Maximums up to 3 get no ticks. A maximum of 10 makes 5 parts and 4 inner ticks, at -0.27,
    // -0.09, 0.09 and 0.27; the ends of the gauge need none.
    if (maxHealth > 3) {
        const int parts = maxHealth / HEALTH_PER_TICK;
        for (int i = 1; i <= parts - 1; ++i) {
            float x = (GAUGE_WIDTH / static_cast<float>(parts)) * static_cast<float>(i) + MIX_TICK_X;
            auto* tick = engine::Prefabs::Instantiate(healthTickPrefab, {}, &transform());
            tick->name = TICK_NAME;
            tick->transform().localPosition = {x, 0, 0};
            tick->transform().localScale = {KIT_SCALE, KIT_SCALE, 1};
            icons.emplace_back(tick);
        }
    }
    const int armor = target->GetArmor();
    for (int i = 0; i < armor; ++i) {
        auto* icon = engine::Prefabs::Instantiate(armorIcon, {}, &transform());
        icon->name = ARMOR_NAME;
        // The step is negative, so the row grows leftwards from the gauge: -0.5, -0.62, -0.74.
        icon->transform().localPosition = {ARMOR_ICON_STEP * static_cast<float>(i) + ARMOR_ICON_X, 0, 0};
        icons.emplace_back(icon);
    }
}

void UnitHealthGauge::FixedUpdate() {
    Unit* u = unit.Get();
    if (!u) return;
    const int health = u->GetHealth();
    if (health < lastHealth) {
        // The trigger goes to the unit's own animator, not the gauge's, and fires once per step
        // however much health was lost.
        auto* an = u->gameObject()->GetComponent<engine::Animator>();
        if (!an) an = u->gameObject()->AddComponent<engine::Animator>();
        an->SetTrigger(HIT_TRIGGER);
        lastHealth = health;
    }
    engine::GameObject* b = bar.Get();
    if (!b) return;
    const int maxHealth = u->GetMaxHealth();
    // A maximum of 0 gives an empty bar instead of a division by zero, and health below 0 is held
    // at empty.
    const float target = maxHealth > 0 ? std::max(0.0f, static_cast<float>(health) / static_cast<float>(maxHealth)) : 0.0f;
    float& sx = b->transform().localScale.x;
    const float step = BAR_SPEED * engine::Time::fixedDeltaTime;
    // Snapping within one step keeps the bar from swinging around its target. At 0.6 a second,
    // going from full to empty takes about 1.7 seconds.
    if (std::abs(target - sx) <= step)
        sx = target;
    else
        sx += target > sx ? step : -step;
}

float UnitHealthGauge::GetBarScale() const {
    if (auto* b = bar.Get()) return b->transform().localScale.x;
    return 0.0f;
}

std::vector<float> UnitHealthGauge::PositionsOf(const std::string& name) const {
    std::vector<float> out;
    // Icons already destroyed are skipped, even while the list still refers to them.
    for (const auto& icon : icons)
        if (icon && icon->name == name && !icon->IsDestroyed()) out.push_back(icon->transform().localPosition.x);
    return out;
}

std::vector<float> UnitHealthGauge::GetTickPositions() const { return PositionsOf(TICK_NAME); }
std::vector<float> UnitHealthGauge::GetArmorPositions() const { return PositionsOf(ARMOR_NAME); }

UnitHealthGauge* UnitHealthGauge::AttachTo(engine::GameObject* unitObject) {
    if (!unitObject) return nullptr;
    // A unit has one gauge at most through this path; an existing one is returned as it is,
    // without another SetUnit.
    if (auto* existing = unitObject->GetComponentInChildren<UnitHealthGauge>()) return existing;
    auto* obj = engine::CreateObject("HealthGauge", &unitObject->transform());
    auto* gauge = obj->AddComponent<UnitHealthGauge>();
    if (Unit* u = Unit::FromObject(unitObject)) gauge->SetUnit(u);
    return gauge;
}
