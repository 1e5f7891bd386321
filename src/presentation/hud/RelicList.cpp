/*
 * Builds the relic icons, lays them out as a row or an open panel, and coordinates the outlines
 * that tie a relic to its units. Initialize fills `elements` and ends in LayOut, which SetExpanded
 * runs again whenever the state flips. A tapped icon calls SelectRelic, which outlines icons,
 * board units and slots. `hasSelection` records that those outlines came from a relic, and
 * ClearSelection relies on it to decide how much to undo.
 */
#include "presentation/hud/RelicList.h"

#include <algorithm>

#include "battle/BattleContext.h"
#include "battle/GridManager.h"
#include "battle/PlayerTeam.h"
#include "campaign/PlayerUnitSlots.h"
#include "events/EventQueueManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/hud/DescriptionText.h"
#include "presentation/hud/RelicIcon.h"

RelicList* RelicList::instance = nullptr;

void RelicList::Awake() {
    instance = this;
    elements.clear();
}

void RelicList::OnDestroy() {
    // The check keeps an old list that is destroyed late from unregistering a newer one that has
    // already taken over in Awake.
    if (instance == this) instance = nullptr;
}

void RelicList::Initialize() {
    BattleContext* battle = EventQueueManager::GetInstance()->GetContext();
    PlayerTeam* allies = battle ? battle->GetPlayerTeamFromId(PlayerTeam::TEAM_ALLY) : nullptr;
    // Without a battle or an allied team the list is empty, which gives a row of void icons only.
    Initialize(allies ? allies->relics : std::vector<Relic::ID>{});
}

// Relics with a record come first in the given order, then void icons fill up to MAX_SLOTS. Relics
// beyond MAX_SLOTS are still added; there is just no padding then.
void RelicList::Initialize(const std::vector<Relic::ID>& relics) {
    // Built once per scene; a second call rebuilds rather than doubling the row.
    for (auto& e : elements)
        if (e) engine::Destroy(e.Get());
    elements.clear();
    hasSelection = false;
    for (Relic::ID id : relics) {
        engine::Log::Info("Add relic to list " + std::string(Relic::GetIdName(id)));
        const Relic* relic = Relic::GetRelic(id);
        // A number without a record is not a relic: no icon for it.
        if (!relic) continue;
        AddIcon(relic);
    }
    while (elements.size() < static_cast<size_t>(MAX_SLOTS)) AddIcon(nullptr);
    LayOut();
}

void RelicList::AddIcon(const Relic* relic) {
    engine::GameObject* obj = engine::Prefabs::Instantiate(ICON_PREFAB, transform().position(), &transform());
    obj->transform().localScale = {1, 1, 1};
    RelicIcon* icon = obj->GetComponent<RelicIcon>();
    // RelicIcon is added here if the prefab's object doesn't carry one, so GetIcon can find it on
    // each element.
    if (!icon) icon = obj->AddComponent<RelicIcon>();
    icon->SetParent(this);
    icon->SetRelic(relic);
    elements.emplace_back(obj);
}

void RelicList::LayOut() {
    const size_t n = elements.size();
    if (auto* label = openLabel.Get()) label->SetActive(expanded_);
    if (auto* p = panel.Get()) {
        p->SetActive(expanded_);
        // The backdrop grows with the rows it holds.
        const int rows = static_cast<int>((n + static_cast<size_t>(panelColumns) - 1) / static_cast<size_t>(panelColumns));
        // Rows are rounded up: 12 icons in 6 columns give (12 + 5) / 6 = 2. With the default sizes
        // the gap is 144 - 122 = 22, so the height is 144 * 2 - 22 + 44 = 310. The top edge is 61
        // + 22 = 83 above the first icon's centre, and the backdrop's centre lies 155 below that
        // edge. An empty list still gets the height of one row.
        if (auto* img = p->GetComponent<engine::UIImage>()) {
            const float gap = panelStep - panelIcon;
            img->size.y = panelStep * static_cast<float>(std::max(rows, 1)) - gap + 2 * panelPad;
            const float top = panelFirst.y + panelIcon / 2 + panelPad;
            p->transform().localPosition.y = top - img->size.y / 2;
        }
    }
    float step = spacing;
    // For example, 16 icons at spacing 60 span 900; with a width of 720 the step shrinks to 720 /
    // 15 = 48. The test for n > 1 also keeps the division away from zero.
    if (width > 0 && n > 1 && step * static_cast<float>(n - 1) > width) step = width / static_cast<float>(n - 1);
    for (size_t i = 0; i < n; ++i) {
        engine::GameObject* e = elements[i].Get();
        if (!e) continue;
        if (expanded_) {
            // Fills row by row: with 6 columns, index 7 lands in column 1, row 1, one step right
            // of and one step below the first icon.
            const int col = static_cast<int>(i) % panelColumns, row = static_cast<int>(i) / panelColumns;
            e->transform().localPosition = {panelFirst.x + panelStep * static_cast<float>(col),
                                            panelFirst.y - panelStep * static_cast<float>(row), 0};
            e->transform().localScale = {panelScale, panelScale, 1};
        } else {
            e->transform().localPosition = {firstX + step * static_cast<float>(i), 0, 0};
            e->transform().localScale = {1, 1, 1};
        }
        // Only the open panel's icons take taps; the row is one target as a whole.
        if (auto* b = e->GetComponent<engine::UIButton>()) b->raycastTarget = expanded_;
        if (auto* img = e->GetComponent<engine::UIImage>()) img->raycastTarget = expanded_;
    }
}

void RelicList::SetExpanded(bool expanded) {
    if (expanded == expanded_) return;
    expanded_ = expanded;
    // The description is cleared only if a relic was selected, so closing the panel leaves a text
    // put there for something else alone.
    if (!expanded && hasSelection) {
        ClearSelection();
        DescriptionText::Clear();
    }
    LayOut();
}

// Null for an index past the end and for an element whose object is gone, so callers can loop over
// all indices and test the result.
RelicIcon* RelicList::GetIcon(size_t index) const {
    if (index >= elements.size() || !elements[index]) return nullptr;
    return elements[index]->GetComponent<RelicIcon>();
}

void RelicList::SelectRelic(const Relic* relic) {
    if (!relic) return;
    // Must run while `hasSelection` still describes the previous relic; otherwise that relic's
    // board and slot outlines would stay beside the new ones.
    ClearSelection();
    if (BattleContext* battle = EventQueueManager::GetInstance()->GetContext()) battle->ClearUnitSelection();
    if (DescriptionText::instance) DescriptionText::instance->ShowRelicDescription(relic);
    // Compares record pointers, so a relic listed twice gets both of its icons outlined.
    for (size_t i = 0; i < elements.size(); ++i)
        if (RelicIcon* icon = GetIcon(i); icon && icon->relic == relic) icon->SetOutline();
    GridManager* grid = GridManager::instance;
    PlayerUnitSlots* slots = PlayerUnitSlots::instance;
    for (UnitDescription::units type : relic->units) {
        // The board marks the formation cells only during planning.
        if (grid) grid->SetUnitOutline(type, 1, &relic->formation);
        if (slots) slots->SetUnitSlotOutline(type);
    }
    hasSelection = true;
}

void RelicList::ClearSelection() {
    for (size_t i = 0; i < elements.size(); ++i)
        if (RelicIcon* icon = GetIcon(i)) icon->ResetOutline();
    // The board's and the slot bar's outlines are only ours to clear when a relic put them there: the
    // description line calls this while the planning phase outlines the unit it describes.
    if (hasSelection) {
        if (GridManager* grid = GridManager::instance) grid->ClearUnitOutlines();
        if (PlayerUnitSlots* slots = PlayerUnitSlots::instance) slots->ResetSlotsOutline();
    }
    hasSelection = false;
}

// Touches only the icons and leaves `hasSelection` as it is. Icons that don't match are reset, so
// a second call replaces the result of the first; void icons are skipped.
void RelicList::SelectRelicsOfUnitType(UnitDescription::units type) {
    for (size_t i = 0; i < elements.size(); ++i) {
        RelicIcon* icon = GetIcon(i);
        if (!icon || !icon->relic) continue;
        if (icon->relic->IsShownFor(type))
            icon->SetOutline();
        else
            icon->ResetOutline();
    }
}

// Pulses each icon whose relic has this id; an id that isn't on the bar does nothing.
void RelicList::PulseRelic(Relic::ID id) {
    for (size_t i = 0; i < elements.size(); ++i)
        if (RelicIcon* icon = GetIcon(i); icon && icon->relic && icon->relic->id == id) icon->TriggerPulse();
}
