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

// The row of relic icons on the battle screen: small, for a glance, and one tap target as a whole. Tapped, it
// opens as a panel of thumb-sized icons; tapping one of those shows what it does and outlines the units,
// the slots and (during planning) the cells it concerns. Tapping the row again closes the panel.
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
    // The open panel: icons `panelScale` times larger, `panelColumns` a row, the first centred at
    // `panelFirst` (local to the bar), `panelStep` apart; `panel` is its backdrop (shown while open).
    engine::Vector2 panelFirst{0, 0};
    float panelStep = 144;
    float panelScale = 1;
    float panelIcon = 122;  // an icon's side on the panel
    float panelPad = 22;    // the backdrop's margin around the icons
    int panelColumns = 6;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> openLabel;  // over the emptied row while the panel is open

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
    // The panel: open (icons large and tappable) or closed (the small row); closing clears the selection.
    void SetExpanded(bool expanded);
    void ToggleExpanded() { SetExpanded(!expanded_); }
    bool IsExpanded() const { return expanded_; }

    RelicIcon* GetIcon(size_t index) const;
    size_t IconCount() const { return elements.size(); }

private:
    void AddIcon(const Relic* relic);
    void LayOut();

    bool expanded_ = false;
};
