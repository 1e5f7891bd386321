/*
 * Builds and runs a dialog that shows the player's units and relics as two grids of icons beside a
 * detail card. Build makes the object tree off screen and registers the icon templates, which
 * Refresh later instantiates from a fresh ArmyRecap. A tapped icon comes back through OnClickUnit
 * or OnClickRelic, which fills the card and moves the outline. The static instance, set in Start,
 * is how the open button and the relic icons find the dialog.
 */
#include "presentation/hud/RecapDialog.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/UnitDescription.h"
#include "campaign/recap/ArmyRecap.h"
#include "campaign/rewards/Reward.h"
#include "effects/Relic.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundManager.h"
#include "presentation/hud/HudTexts.h"
#include "presentation/hud/RecapRelic.h"
#include "presentation/hud/RecapUnit.h"
#include "presentation/hud/RewardCard.h"
#include "presentation/hud/UiKit.h"

RecapDialog* RecapDialog::instance = nullptr;

namespace {
using engine::Vector2;

constexpr Vector2 PANEL_SIZE{1860, 1010};
constexpr float GRID_X = -250;  // centre of the grids' columns
constexpr float UNIT_HEADING_Y = 440, UNIT_GRID_Y = 330;
constexpr float RELIC_HEADING_Y = 82, RELIC_GRID_Y = -30;
constexpr float GRID_PAD = 12;
constexpr Vector2 CARD_POS{650, -20};
// Bottom right: the settings button keeps the top-right corner over every dialog.
constexpr Vector2 CLOSE_POS{840, -420};
constexpr float CLOSE = 122;
constexpr Vector2 OPEN_BUTTON{150, 140};  // the icon over its label
const engine::Color SHADE{0.169f, 0.149f, 0.125f, 0.75f};

void Bip(SoundId id) { SoundManager::PlaySingle(MusicManager::GetInstance().GetSFXSource(), id, false); }

// Wraps one unit or relic as a reward so that RewardCard can display it. The id goes into the JSON
// under the given field: "unitType" and 3 give an object with the type and "unitType": 3.
Reward CardReward(const char* type, const char* field, int value) {
    Reward r;
    r.type = type;
    r.uuid = -1;
    r.data = std::make_shared<const nlohmann::json>(nlohmann::json{{"type", type}, {field, value}});
    return r;
}

engine::UIText* Heading(engine::Transform* parent, const std::string& name, const std::string& text, float y) {
    const float width = RecapDialog::ICON_STEP * RecapDialog::COLUMNS;
    engine::UIText* t = uikit::MakeText(parent, name, text, {GRID_X, y}, {width, 56}, 40, engine::UIText::Align::Left);
    t->color = uikit::GOLD;
    t->outlineColor = uikit::INK;
    return t;
}

engine::GameObject* Grid(engine::Transform* parent, const std::string& name, float top) {
    // Behind the rows: from the top row's upper edge to the bottom row's lower edge, padded.
    const float rows = static_cast<float>(RecapDialog::MAX_SLOTS / RecapDialog::COLUMNS);
    // With 18 slots in 9 columns there are 2 rows, so the span between row centres is 144. The
    // back is then 8 * 144 + 122 + 24 = 1298 wide and 144 + 122 + 24 = 290 high.
    const float span = RecapDialog::ICON_STEP * (rows - 1);
    const float width = RecapDialog::ICON_STEP * (RecapDialog::COLUMNS - 1) + RecapDialog::ICON + 2 * GRID_PAD;
    const float height = span + RecapDialog::ICON + 2 * GRID_PAD;
    uikit::MakeImage(parent, name + "Back", "UI/kit/panel-dark", {GRID_X, top - span / 2}, {width, height},
                     uikit::KIT_SLICE)
        ->raycastTarget = false;
    // The grid object sits at the centre of the top row, not of the back, because GridPosition
    // counts rows downwards from 0.
    return uikit::MakeObject(name, parent, {GRID_X, top});
}
}  // namespace

void RecapDialog::RegisterTemplates() {
    engine::Prefabs::Register(RecapUnit::PREFAB, [](engine::Transform* parent) { return RecapUnit::Build(parent, ICON); });
    engine::Prefabs::Register(RecapRelic::PREFAB, [](engine::Transform* parent) { return RecapRelic::Build(parent, ICON); });
}

// Fills rows from the left, centred on the grid's x. Index 0 lands at (-576, 0), index 4 at (0, 0)
// and index 10, the second place of the second row, at (-432, -144).
Vector2 RecapDialog::GridPosition(int index) {
    const int col = index % COLUMNS, row = index / COLUMNS;
    return {(static_cast<float>(col) - (COLUMNS - 1) / 2.0f) * ICON_STEP, -static_cast<float>(row) * ICON_STEP};
}

void RecapDialog::Start() {
    instance = this;
    // Fills the grids while the dialog is still off screen; Show reads the army again when it
    // opens.
    Refresh();
    if (RewardCard* card = rewardCard.Get()) {
        card->SetFade(1.0f);
        card->ShowInstructions();
    }
}

void RecapDialog::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RecapDialog::ClearGrid(engine::GameObject* grid) {
    if (!grid) return;
    // Off the grid at once: the objects themselves go at the end of the frame.
    std::vector<engine::GameObject*> children = grid->transform().children();
    for (auto* c : children) {
        c->SetActive(false);
        c->transform().SetParent(nullptr);
        engine::Destroy(c);
    }
}

// Rebuilds both grids from scratch. The icon lists are emptied along with the grids, so they refer
// only to icons of the current build. A missing grid is skipped without affecting the other.
void RecapDialog::Refresh() {
    const ArmyRecap recap = ArmyRecap::Read();
    unitIcons.clear();
    relicIcons.clear();
    engine::GameObject* relics = relicList.Get();
    engine::GameObject* units = unitList.Get();
    ClearGrid(relics);
    ClearGrid(units);
    if (relics) {
        int placed = 0;
        auto add = [&](const Relic* relic) {
            engine::GameObject* obj = engine::Prefabs::Instantiate(RecapRelic::PREFAB, {}, &relics->transform());
            // The place is counted before the component check below, so the padding loop ends even
            // if a template yields no RecapRelic.
            const Vector2 at = GridPosition(placed++);
            obj->transform().localPosition = {at.x, at.y, 0};
            obj->transform().localScale = {1, 1, 1};
            auto* icon = obj->GetComponent<RecapRelic>();
            if (!icon) return;
            icon->SetRelic(relic);
            // Empty places stay out of the list, since there is nothing in them to outline.
            if (relic) relicIcons.emplace_back(icon);
        };
        // An id without a relic takes no place, so the icons stay contiguous. Five ids with one
        // unknown give 4 icons and 14 empty places.
        for (RelicId id : recap.relics)
            if (const Relic* relic = Relic::GetRelic(id)) add(relic);
        while (placed < MAX_SLOTS) add(nullptr);
    }
    if (units) {
        int placed = 0;
        auto add = [&](const UnitDescription* record, int count) {
            engine::GameObject* obj = engine::Prefabs::Instantiate(RecapUnit::PREFAB, {}, &units->transform());
            const Vector2 at = GridPosition(placed++);
            obj->transform().localPosition = {at.x, at.y, 0};
            obj->transform().localScale = {1, 1, 1};
            auto* icon = obj->GetComponent<RecapUnit>();
            if (!icon) return;
            icon->SetUnit(record, count);
            if (record) unitIcons.emplace_back(icon);
        };
        // One icon for each entry, carrying its count, so units of one type share a place. Types
        // without a description are passed over, and the rest is padded as for the relics.
        for (const ArmyRecap::Entry& e : recap.units)
            if (const UnitDescription* record = UnitDescription::FindUnitDescription(e.type)) add(record, e.count);
        while (placed < MAX_SLOTS) add(nullptr, 0);
    }
}

void RecapDialog::Show() {
    // Refreshing first means the outlines are cleared on the icons that will be seen, not on those
    // being destroyed.
    Refresh();
    ClearOutlines();
    if (RewardCard* card = rewardCard.Get()) card->ShowInstructions();
    transform().localPosition = {0, 0, 0};
    Bip(SoundId::BIP);
}

void RecapDialog::OnClose() {
    // Closing only moves the dialog away; the object, its icons and instance remain for the next
    // Show.
    transform().localPosition = {HIDDEN_POSITION.x, HIDDEN_POSITION.y, 0};
    Bip(SoundId::BIP_CANCEL);
}

bool RecapDialog::IsShown() const {
    const auto& p = gameObject()->transform().localPosition;
    // Exact comparison works because Show writes literal zeros and the hidden position has another
    // y.
    return p.x == 0 && p.y == 0;
}

void RecapDialog::ClearOutlines() {
    for (auto& icon : unitIcons)
        if (icon) icon->ResetOutline();
    for (auto& icon : relicIcons)
        if (icon) icon->ResetOutline();
}

// Shows a unit on the card and outlines its icon. An empty place passes null and leaves the card,
// the outlines and the sound alone.
void RecapDialog::OnClickUnit(const UnitDescription* record) {
    if (!record) return;
    if (RewardCard* card = rewardCard.Get()) {
        card->SetReward(CardReward(Reward::NEW_UNIT, "unitType", static_cast<int>(record->type)));
        // Set after SetReward so that this word is the one left on the label.
        if (auto* label = card->type.Get()) label->text = "UNIT";
    }
    ClearOutlines();
    for (auto& icon : unitIcons)
        if (icon && icon->unit == record) icon->SetOutline();
    Bip(SoundId::BIP);
}

void RecapDialog::OnClickRelic(const Relic* relic) {
    if (!relic) return;
    if (RewardCard* card = rewardCard.Get()) {
        card->SetReward(CardReward(Reward::NEW_RELIC, "relicId", static_cast<int>(relic->id)));
        if (auto* label = card->type.Get()) label->text = "RELIC";
    }
    ClearOutlines();
    for (auto& icon : relicIcons)
        if (icon && icon->relic == relic) icon->SetOutline();
    Bip(SoundId::BIP);
}

RecapDialog* RecapDialog::Build(engine::Transform* parent) {
    // Refresh instantiates both icon templates by name, so they have to be registered before it
    // first runs.
    RegisterTemplates();
    engine::GameObject* root = uikit::MakeObject("RecapDialog", parent, HIDDEN_POSITION);
    auto* shade = root->AddComponent<engine::UIImage>();
    shade->size = {engine::Canvas::kWidth, engine::Canvas::kHeight};
    shade->color = SHADE;
    shade->raycastTarget = true;  // nothing behind the dialog takes taps while it is open
    engine::Transform* t = &root->transform();
    uikit::MakeImage(t, "Panel", "UI/kit/panel", {0, 0}, PANEL_SIZE, uikit::KIT_SLICE)->raycastTarget = false;

    Heading(t, "UnitsHeading", HudTexts::Get("recapUnits"), UNIT_HEADING_Y);
    engine::GameObject* units = Grid(t, "UnitList", UNIT_GRID_Y);
    Heading(t, "RelicsHeading", HudTexts::Get("recapRelics"), RELIC_HEADING_Y);
    engine::GameObject* relics = Grid(t, "RelicList", RELIC_GRID_Y);

    RewardCard* card = RewardCard::Build(t, "RecapCard", CARD_POS);
    if (auto* b = card->button.Get()) b->interactable = false;  // the card only shows

    engine::UIButton* close = uikit::MakeButton(t, "CloseButton", "UI/kit/button-close", CLOSE_POS, {CLOSE, CLOSE});
    auto* dialog = root->AddComponent<RecapDialog>();
    // Refresh fills only the lists it is given here; without them the grids would stay empty.
    dialog->unitList = units;
    dialog->relicList = relics;
    dialog->rewardCard = card;
    dialog->closeButton = close;
    // The button keeps a checked reference, so a click after the dialog is destroyed does nothing.
    engine::Ref<RecapDialog> ref(dialog);
    close->onClick = [ref] {
        if (ref) ref->OnClose();
    };
    return dialog;
}

engine::UIButton* RecapDialog::BuildOpenButton(engine::Transform* parent, Vector2 pos) {
    engine::UIButton* b = uikit::MakeButton(parent, "RecapButton", "UI/kit/button", pos, OPEN_BUTTON, uikit::KIT_SLICE);
    uikit::MakeImage(&b->transform(), "Icon", "UI/kit/recap-icon", {0, 26}, {64, 64})->raycastTarget = false;
    engine::UIText* label = uikit::MakeText(&b->transform(), "Label", HudTexts::Get("recapButton"), {0, -32},
                                            {136, 44}, 32);
    label->outlineColor = uikit::INK;
    // A tap does nothing until the dialog's Start has set instance, or after OnDestroy has cleared
    // it.
    b->onClick = [] {
        if (RecapDialog::instance) RecapDialog::instance->Show();
    };
    return b;
}
