#pragma once
#include <string>
#include <vector>

#include "battle/UnitGauge.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class Unit;

// The health gauge over a unit: a bar filled to health / maximum, tick marks every 2 health and a row of
// armour icons to its left. A child of the unit's object, so it follows the unit. Drawn in world units
// (one cell = 1), over the units.
class UnitHealthGauge : public UnitGauge {
public:
    UnitHealthGauge() { MarkPresentationOnly(); }
    static constexpr float BAR_SPEED = 0.6f;
    static constexpr float MIX_TICK_X = -0.45f;
    static constexpr float GAUGE_WIDTH = 0.9f;
    static constexpr int HEALTH_PER_TICK = 2;
    static constexpr float ARMOR_ICON_STEP = -0.12f;
    static constexpr float ARMOR_ICON_X = -0.5f;
    static constexpr float GAUGE_Y = 0.64f;  // above an infantryman's helmet, the thick bar clear of it
    static constexpr const char* HIT_TRIGGER = "Hit";
    static constexpr const char* ARMOR_ICON_PREFAB = "Prefabs/UI/ArmorIcon";
    static constexpr const char* HEALTH_TICK_PREFAB = "Prefabs/UI/HealthHalfTick";
    static constexpr const char* BACK_SPRITE = "UI/kit/gauge-back";
    static constexpr const char* ALLY_FILL_SPRITE = "UI/kit/gauge-fill";
    static constexpr const char* ENEMY_FILL_SPRITE = "UI/kit/gauge-fill-enemy";
    // The side is told by shape as well as colour.
    static constexpr const char* ALLY_MARK_SPRITE = "UI/kit/gauge-mark-ally";
    static constexpr const char* ENEMY_MARK_SPRITE = "UI/kit/gauge-mark-enemy";
    static constexpr float MARK_X = GAUGE_WIDTH / 2 + 0.08f;
    static constexpr float MARK_SCALE = 1.4f;
    static constexpr int SORTING_ORDER = 39;  // back; the fill above it, then armour icons (41) and ticks (42)

    engine::Ref<engine::GameObject> bar;  // its horizontal scale is the filled part, from the left edge
    engine::Ref<Unit> unit;
    std::string armorIcon = ARMOR_ICON_PREFAB;
    std::string healthTickPrefab = HEALTH_TICK_PREFAB;
    int lastHealth = 0;
    std::vector<engine::Ref<engine::GameObject>> icons;  // ticks and armour icons made by SetUnit

    void Awake() override;  // builds the back and the bar
    void FixedUpdate() override;

    // Remembers the unit and rebuilds the ticks and armour icons for its maximum health and armour.
    void SetUnit(Unit* target);
    void Refresh(const Unit& target) override;

    float GetBarScale() const;
    // The team mark's sprite path ("" before a unit is set).
    std::string MarkSprite() const;
    std::vector<float> GetTickPositions() const;   // local x of the ticks, in creation order
    std::vector<float> GetArmorPositions() const;  // local x of the armour icons

    // Gives a unit's object its gauge (or returns the one it has) and hands it the unit.
    static UnitHealthGauge* AttachTo(engine::GameObject* unitObject);

private:
    std::vector<float> PositionsOf(const std::string& name) const;
    engine::Ref<engine::SpriteRenderer> fill_;
    engine::Ref<engine::SpriteRenderer> mark_;
};
