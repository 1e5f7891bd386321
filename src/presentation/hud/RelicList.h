#pragma once
#include <vector>

#include "battle/UnitDescription.h"
#include "effects/Relic.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
}
class RelicIcon;

// The row of relic icons on the battle screen. Tapping one shows what it does and outlines the units, the
// slots and (during planning) the cells it concerns.
class RelicList : public engine::Component {
public:
    static RelicList* instance;
    static constexpr int MAX_SLOTS = Relic::BAR_SLOTS;
    static constexpr const char* ICON_PREFAB = "Prefabs/UI/RelicIcon";

    std::vector<engine::Ref<engine::GameObject>> elements;  // the icon objects, in display order
    bool hasSelection = false;
    // Layout of the icons along the bar (canvas units): first centre and step; the step shrinks when more
    // icons than slots must fit into `width`.
    float firstX = 0;
    float spacing = 60;
    float width = 0;  // 0: no limit

    void Awake() override;
    void OnDestroy() override;

    // The allied side's relics (from the battle controller), then empty icons up to 12.
    void Initialize();
    void Initialize(const std::vector<Relic::ID>& relics);
    void SelectRelic(const Relic* relic);
    void ClearSelection();
    void SelectRelicsOfUnitType(UnitDescription::units type);
    void PulseRelic(Relic::ID id);
    bool HasSelection() const { return hasSelection; }

    RelicIcon* GetIcon(size_t index) const;
    size_t IconCount() const { return elements.size(); }

private:
    void AddIcon(const Relic* relic);
    void LayOut();
};
