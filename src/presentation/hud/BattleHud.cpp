#include "presentation/hud/BattleHud.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/GameManager.h"
#include "battle/GridManager.h"
#include "battle/Unit.h"
#include "campaign/PlayerUnitSlots.h"
#include "campaign/UnitSlot.h"
#include "events/GameSpeedManager.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Effects.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/hud/BattleWonOverlay.h"
#include "presentation/hud/RewardCard.h"
#include "presentation/hud/CanvasGroup.h"
#include "presentation/hud/DayIndicator.h"
#include "presentation/hud/DescriptionText.h"
#include "presentation/hud/GameOverOverlay.h"
#include "presentation/hud/HealthGauge.h"
#include "presentation/hud/HealthIndicator.h"
#include "presentation/hud/HudTexts.h"
#include "presentation/hud/MoneyIndicator.h"
#include "presentation/hud/NextDayButton.h"
#include "presentation/hud/PhaseIndicator.h"
#include "presentation/hud/HudHooks.h"
#include "presentation/hud/RecapDialog.h"
#include "presentation/hud/RelicIcon.h"
#include "presentation/hud/RelicList.h"
#include "presentation/hud/SpeedControlsView.h"
#include "presentation/hud/SquadSizeIndicator.h"
#include "presentation/hud/TurnIndicator.h"
#include "presentation/hud/UiKit.h"
#include "presentation/hud/UiTween.h"
#include "presentation/hud/UnitHealthGauge.h"
#include "presentation/hud/UnitSlotView.h"

using engine::GameObject;
using engine::Transform;
using engine::UIText;
using engine::Vector2;

namespace {

// ---- Layout of the 1920 × 1080 screen (canvas units, origin at the centre, y up) ---------------------
constexpr float TOP_BAR_Y = 492;      // the 96-high strip along the top edge
constexpr float COUNTER_Y = 498;      // centred in the strip's visible 84 px
constexpr Vector2 COUNTER_SIZE{220, 66};
constexpr float DAY_X = -820, TURN_X = -585, MONEY_X = 285, HEALTH_X = 525;
constexpr Vector2 HEALTH_GAUGE_SIZE{200, 14};
constexpr float HEALTH_GAUGE_Y = 446;  // just under the strip
// Every tap target at least 122 px on its smaller side and 22 px from its neighbours (assets/STYLE.md).
constexpr float TARGET = 122, TARGET_GAP = 22;
constexpr float RELIC_BAR_Y = 410, RELIC_BAR_LEFT = -950;
constexpr float RELIC_ICON = 52, RELIC_STEP = 56, RELIC_PAD = 12;
constexpr float RELIC_PANEL_COLUMNS = 6;
constexpr float BATTLE_START_BANNER_TIME = 0.85f;  // game seconds
constexpr Vector2 PHASE_POS{0, 398};
constexpr float PHASE_SCALE = 0.55f;
constexpr float DESCRIPTION_Y = -348;
constexpr Vector2 DESCRIPTION_SIZE{1800, 128};
// The bottom strip: the slot bar from the left edge, the squad size, then FIGHT! (planning) or the speed
// buttons (battle) in the same place.
constexpr float SLOT_BAR_Y = -466;
constexpr float SLOT = TARGET, SLOT_STEP = TARGET + TARGET_GAP;
constexpr float SLOT_BAR_WIDTH = SLOT_STEP * 7 + SLOT + 28;  // eight slots and the panel's border
constexpr float SLOT_BAR_X = -950 + SLOT_BAR_WIDTH / 2;
constexpr Vector2 SQUAD_SIZE{190, 80};
constexpr Vector2 SQUAD_POS{SLOT_BAR_X + SLOT_BAR_WIDTH / 2 + TARGET_GAP + SQUAD_SIZE.x / 2, SLOT_BAR_Y};
constexpr Vector2 START_SIZE{400, 130};
constexpr Vector2 START_POS{SQUAD_POS.x + SQUAD_SIZE.x / 2 + 30 + START_SIZE.x / 2, SLOT_BAR_Y};
constexpr float SPEED_BUTTON = TARGET, SPEED_STEP = TARGET + TARGET_GAP;
constexpr float SPEED_X = START_POS.x - SPEED_STEP;  // the first of three, centred where FIGHT! was
// The army recap's button: on the scenery right of the board, under the settings button.
constexpr Vector2 RECAP_POS{865, 215};
// The board's band, between the relic bar and the description line.
constexpr float BOARD_TOP = 352, BOARD_BOTTOM = -302;

// Counter pictures (240 × 72): number area x 70..222 of the picture.
constexpr float COUNTER_SCALE = COUNTER_SIZE.x / 240.0f;
constexpr float NUMBER_CENTER_X = (146.0f - 120.0f) * COUNTER_SCALE;
constexpr float NUMBER_WIDTH = 152.0f * COUNTER_SCALE;
constexpr float COUNTER_FONT = 34;

const engine::Color SHADE{0.169f, 0.149f, 0.125f, 0.0f};

// ---- Small components used only by the layout ----------------------------------------------------

// Gives every unit on the board a health gauge when its template came without one.
class UnitGaugeAttacher : public engine::Component {
public:
    void Update() override {
        GridManager* grid = GridManager::instance;
        if (!grid) return;
        for (auto& u : grid->GetGridUnits()) {
            if (Unit::IsGone(u)) continue;
            // Each unit is looked at once; the tokens are kept so a new unit never reuses a seen address.
            const auto& life = u->gameObject()->Life();
            if (!seen_.try_emplace(life.get(), life).second) continue;
            if (!u->gameObject()->GetComponentInChildren<UnitGauge>()) UnitHealthGauge::AttachTo(u->gameObject());
        }
    }

private:
    std::map<const engine::LifeToken*, std::shared_ptr<engine::LifeToken>> seen_;
};

// Keeps a world object at a point of the camera's view (the fast-speed streaks along the top of the board).
class ViewportAnchor : public engine::Component {
public:
    engine::Vector3 viewport{0.5f, 0.5f, 0};
    void Update() override {
        engine::Vector3 p = engine::Camera::main().ViewportToWorldPoint(viewport);
        transform().SetPosition({p.x, p.y, 0});
    }
};

UIText* Label(Transform* parent, const std::string& text, Vector2 pos, Vector2 size, float font,
              engine::Color colour = engine::Color::White()) {
    UIText* t = uikit::MakeText(parent, "Label", text, pos, size, font);
    t->color = colour;
    return t;
}

// A counter of the top bar: its picture (icon included) and the number text; returns the number text.
UIText* Counter(GameObject* obj, const std::string& picture) {
    auto* img = obj->AddComponent<engine::UIImage>();
    img->SetSprite(picture);
    img->size = COUNTER_SIZE;
    img->raycastTarget = false;
    UIText* number = uikit::MakeText(&obj->transform(), "Number", "0", {NUMBER_CENTER_X, 1}, {NUMBER_WIDTH, 50},
                                     COUNTER_FONT);
    number->outlineColor = uikit::INK;
    return number;
}

GameObject* MakeIndicator(Transform* parent, const std::string& name, float x) {
    GameObject* obj = uikit::MakeObject(name, parent, {x, COUNTER_Y});
    obj->AddComponent<engine::Animator>();
    tween::AddBeat(UiTween::On(obj), "beat", 0.18f, 0.3f);
    return obj;
}

void BuildTopBar(Transform* root, BattleHud& hud) {
    hud.topBar = uikit::MakeImage(root, "TopBar", "UI/kit/topbar", {0, TOP_BAR_Y}, {1920, 96})->gameObject();

    GameObject* day = MakeIndicator(root, "DayIndicator", DAY_X);
    UIText* dayText = Counter(day, "UI/kit/counter-day");
    day->AddComponent<DayIndicator>()->text = dayText;
    hud.dayIndicator = day;

    GameObject* turn = MakeIndicator(root, "TurnIndicator", TURN_X);
    UIText* turnText = Counter(turn, "UI/kit/counter-turn");
    auto* ti = turn->AddComponent<TurnIndicator>();
    ti->text = turnText;
    ti->image = turn->GetComponent<engine::UIImage>();
    SetElementsAlpha(turn, 0.0f);  // planning comes first
    hud.turnIndicator = turn;

    GameObject* money = MakeIndicator(root, "MoneyIndicator", MONEY_X);
    UIText* moneyText = Counter(money, "UI/kit/counter-money");
    moneyText->color = uikit::GOLD;
    money->AddComponent<MoneyIndicator>()->moneyText = moneyText;
    hud.moneyIndicator = money;

    // Health and maximum share the number area: "5" right-aligned, "/ 7" smaller beside it.
    GameObject* health = MakeIndicator(root, "HealthIndicator", HEALTH_X);
    UIText* healthText = Counter(health, "UI/kit/counter-health");
    const float split = NUMBER_CENTER_X + 8;
    healthText->transform().localPosition = {split - 36, 1, 0};
    healthText->size = {72, 50};
    healthText->align = UIText::Align::Right;
    UIText* slash = Label(&health->transform(), "/", {split + 10, 0}, {24, 50}, 32, uikit::PAPER);
    slash->outlineColor = uikit::INK;
    UIText* maxText = uikit::MakeText(&health->transform(), "Max", "0", {split + 46, 0}, {60, 50}, 32, UIText::Align::Left);
    maxText->color = uikit::PAPER;
    maxText->outlineColor = uikit::INK;
    auto* hi = health->AddComponent<HealthIndicator>();
    hi->healthText = healthText;
    hi->maxHealthText = maxText;
    hud.healthIndicator = health;
    hud.healthGauge = HealthGauge::Build(root, {HEALTH_X, HEALTH_GAUGE_Y}, HEALTH_GAUGE_SIZE)->gameObject();
}

void BuildSpeedControls(Transform* root, BattleHud& hud) {
    // Hidden at first (planning): under its shown place in the bottom strip, faded out.
    GameObject* obj = uikit::MakeObject("SpeedControls", root, {0, SLOT_BAR_Y - GameSpeedManager::SLIDE_DISTANCE});
    GameObject* buttons = uikit::MakeObject("Buttons", &obj->transform(), {0, 0});
    auto* manager = obj->AddComponent<GameSpeedManager>();
    const char* kinds[] = {"play", "pause", "fast"};
    engine::UIButton* made[3] = {};
    for (int i = 0; i < 3; ++i)
        made[i] = uikit::MakeButton(&buttons->transform(), std::string(kinds[i]) + "Button",
                                    std::string("UI/kit/button-") + kinds[i], {SPEED_X + SPEED_STEP * i, 0},
                                    {SPEED_BUTTON, SPEED_BUTTON});
    manager->playButton = made[0];
    manager->pauseButton = made[1];
    manager->fastButton = made[2];

    // Fast speed: pale specks racing across the battlefield, like wind.
    GameObject* streaks = engine::CreateObject("FastParticles");
    streaks->AddComponent<ViewportAnchor>()->viewport = {0.5f, 0.5f, 0};
    auto* ps = streaks->AddComponent<engine::ParticleSystem>();
    ps->rate = 60;
    ps->lifetime = 0.5f;
    ps->speed = 12;
    ps->direction = 0;
    ps->spread = 2;
    ps->emitBox = {22, 9};
    ps->startSize = 0.16f;
    ps->endSize = 0.04f;
    ps->startColor = {1, 1, 0.95f, 0.7f};
    ps->endColor = {1, 1, 1, 0};
    ps->sortingOrder = 160;
    manager->fastParticles = ps;

    auto* view = obj->AddComponent<SpeedControlsView>();
    view->manager = manager;
    view->buttons = buttons;
    CanvasGroup::On(buttons)->alpha = 0.0f;
    hud.speedControls = obj;
}

void BuildRelicBar(Transform* root, BattleHud& hud) {
    const float inner = RELIC_STEP * (RelicList::MAX_SLOTS - 1) + RELIC_ICON;
    const float width = inner + 2 * RELIC_PAD;
    GameObject* bar = uikit::MakeObject("RelicBar", root, {RELIC_BAR_LEFT + width / 2, RELIC_BAR_Y});
    uikit::MakeImage(&bar->transform(), "Back", "UI/kit/panel-dark", {0, 0}, {width, RELIC_ICON + 2 * RELIC_PAD - 4},
                     uikit::KIT_SLICE);
    // The whole row is one tap target (taller than its picture): it opens the relics as a panel of large icons.
    engine::UIImage* hit = uikit::MakeImage(&bar->transform(), "RelicBarButton", "", {0, 0}, {width, TARGET});
    hit->color.a = 0.0f;
    hit->raycastTarget = true;
    auto* toggle = hit->gameObject()->AddComponent<engine::UIButton>();
    toggle->size = hit->size;
    // The panel under the row, over the board's top-left corner.
    const float panelWidth = RELIC_PANEL_COLUMNS * (TARGET + TARGET_GAP) - TARGET_GAP + 2 * TARGET_GAP;
    engine::UIImage* panel = uikit::MakeImage(&bar->transform(), "RelicPanel", "UI/kit/panel-dark",
                                              {-width / 2 + panelWidth / 2, 0}, {panelWidth, 300}, uikit::KIT_SLICE);
    panel->raycastTarget = true;  // taps on the open panel never reach the board under it
    auto* list = bar->AddComponent<RelicList>();
    list->firstX = -inner / 2 + RELIC_ICON / 2;
    list->spacing = RELIC_STEP;
    list->width = inner - RELIC_ICON;
    list->panel = panel->gameObject();
    UIText* openLabel = Label(&hit->transform(), HudTexts::Get("relicsOpen"), {0, 2}, {width - 40, 50}, 34, uikit::PAPER);
    list->openLabel = openLabel->gameObject();
    openLabel->gameObject()->SetActive(false);
    list->panelColumns = static_cast<int>(RELIC_PANEL_COLUMNS);
    list->panelIcon = TARGET;
    list->panelPad = TARGET_GAP;
    list->panelScale = TARGET / RELIC_ICON;
    list->panelStep = TARGET + TARGET_GAP;
    // The first row a gap under the row's tap target.
    list->panelFirst = {-width / 2 + TARGET_GAP + TARGET / 2, -(TARGET + TARGET_GAP)};
    panel->gameObject()->SetActive(false);
    engine::Ref<RelicList> ref(list);
    toggle->onClick = [ref] {
        if (ref && !HudHooks::IsDialogueOpen()) ref->ToggleExpanded();
    };
    hud.relicBar = bar;
}

void BuildPhaseBanner(Transform* root, BattleHud& hud) {
    // "PLACE UNIT": a ribbon under the top bar, off screen until the controller shows it.
    GameObject* phase = uikit::MakeObject("PhaseIndicator", root, PHASE_POS);
    phase->transform().localScale = {PHASE_SCALE, PHASE_SCALE, 1};
    uikit::MakeImage(&phase->transform(), "Ribbon", "UI/kit/banner", {0, 0}, {900, 160});
    UIText* phaseText = Label(&phase->transform(), "", {0, 10}, {620, 80}, 58);
    phaseText->outlineColor = uikit::INK;
    auto* tw = UiTween::On(phase);
    tw->AddTrack(PhaseIndicator::SHOW_TRIGGER, 0.3f, [](GameObject& o, float t) {
        float k = PHASE_SCALE * (0.8f + 0.2f * tween::EaseOutBack(t));
        o.transform().localScale = {k, k, 1};
    });
    auto* pi = phase->AddComponent<PhaseIndicator>();
    pi->label = phaseText;
    pi->Hide();
    hud.phaseIndicator = phase;
}

void BuildBattleStartBanner(Transform* root, BattleHud& hud) {
    // The battle-start banner: invisible until its "Trigger" pops it in, holds it and fades it out.
    GameObject* start = uikit::MakeObject("BattleStartText", root, {0, 40});
    uikit::MakeImage(&start->transform(), "Ribbon", "UI/kit/banner-red", {0, 0}, {900, 160});
    UIText* startText = Label(&start->transform(), HudTexts::Get("battleStart"), {0, 10}, {640, 90}, 64);
    startText->outlineColor = uikit::INK;
    start->AddComponent<engine::Animator>();
    auto* group = CanvasGroup::On(start);
    group->alpha = 0.0f;
    engine::Ref<CanvasGroup> g(group);
    // In game time, and gone before the first turn plays (the start event lasts 0.5 s, the turn follows at
    // about 0.95 s): the banner never hides the units' first moves, at any speed.
    UiTween* tween = UiTween::On(start);
    tween->gameTime = true;
    tween->AddTrack("Trigger", BATTLE_START_BANNER_TIME, [g](GameObject& o, float t) {
        if (!g) return;
        const float in = 0.2f, out = 0.6f;  // fractions of the track
        float alpha, scale;
        if (t < in) {
            float k = t / in;
            alpha = k;
            scale = 1.6f - 0.6f * tween::EaseOutCubic(k);
        } else if (t < out) {
            alpha = 1;
            scale = 1;
        } else {
            float k = (t - out) / (1 - out);
            alpha = 1 - k;
            scale = 1 + 0.15f * k;
        }
        if (t >= 1) alpha = 0;
        g->alpha = alpha;
        o.transform().localScale = {scale, scale, 1};
    });
    hud.battleStartText = start;
}

void BuildDescription(Transform* root, BattleHud& hud) {
    GameObject* obj = uikit::MakeObject("DescriptionText", root, {0, DESCRIPTION_Y});
    engine::UIImage* panel = uikit::MakeImage(&obj->transform(), "Panel", "UI/kit/tooltip", {0, 0}, DESCRIPTION_SIZE,
                                              uikit::KIT_SLICE);
    CanvasGroup::On(panel->gameObject())->alpha = 0.0f;
    const float w = DESCRIPTION_SIZE.x - 56;
    UIText* main = uikit::MakeText(&obj->transform(), "Text", "", {0, 14}, {w, 40}, 34);
    main->color = uikit::INK;
    main->wrap = false;
    UIText* sub = uikit::MakeText(&obj->transform(), "SubText", "", {0, -20}, {w, 38}, 32);
    sub->color = {0.396f, 0.298f, 0.184f, 1};  // earth shade: quieter than the main line
    sub->bold = false;
    sub->wrap = false;
    auto* d = obj->AddComponent<DescriptionText>();
    d->text = main;
    d->subText = sub;
    d->panel = panel;
    hud.descriptionText = obj;
}

void BuildSlotBar(Transform* root, BattleHud& hud, int slotCount) {
    const int n = slotCount > 0 ? slotCount : 1;
    const float width = SLOT_STEP * static_cast<float>(n - 1) + SLOT;
    GameObject* bar = uikit::MakeObject("SlotBar", root, {SLOT_BAR_X, SLOT_BAR_Y});
    uikit::MakeImage(&bar->transform(), "Back", "UI/kit/panel-dark", {0, 0}, {width + 28, SLOT + 24}, uikit::KIT_SLICE);
    // Slots first, then the bar: the bar collects the slots already under it when it wakes.
    std::vector<UnitSlot*> slots;
    for (int i = 0; i < n; ++i) {
        GameObject* s = uikit::MakeObject("UnitSlot" + std::to_string(i), &bar->transform(),
                                          {-width / 2 + SLOT / 2 + SLOT_STEP * static_cast<float>(i), 0});
        slots.push_back(s->AddComponent<UnitSlot>());
    }
    for (UnitSlot* s : slots) UnitSlotView::Decorate(s, {SLOT, SLOT});
    bar->AddComponent<PlayerUnitSlots>();
    hud.slotBar = bar;

    // Squad size: the squad icon, the placed cost and the capacity.
    GameObject* squad = uikit::MakeObject("SquadSizeIndicator", root, SQUAD_POS);
    uikit::MakeImage(&squad->transform(), "Back", "UI/kit/panel-dark", {0, 0}, SQUAD_SIZE, uikit::KIT_SLICE);
    uikit::MakeImage(&squad->transform(), "Icon", "UI/squad-size-icon", {-58, 0}, {48, 48})->preserveAspect = true;
    UIText* size = uikit::MakeText(&squad->transform(), "Size", "0", {-2, 1}, {56, 50}, 36, UIText::Align::Right);
    size->outlineColor = uikit::INK;
    Label(&squad->transform(), "/", {36, 0}, {24, 50}, 32, uikit::PAPER);
    UIText* maxSize = uikit::MakeText(&squad->transform(), "Max", "0", {68, 0}, {44, 50}, 32, UIText::Align::Left);
    maxSize->color = uikit::PAPER;
    squad->AddComponent<engine::Animator>();
    tween::AddBeat(UiTween::On(squad), SquadSizeIndicator::BEAT_TRIGGER, 0.18f, 0.3f);
    auto* ssi = squad->AddComponent<SquadSizeIndicator>();
    ssi->squadSizeText = size;
    ssi->maxSquadSizeText = maxSize;
    hud.squadSizeIndicator = squad;

    engine::UIButton* start = uikit::MakeButton(root, "NextDayButton", "UI/kit/button", START_POS, START_SIZE,
                                                uikit::KIT_SLICE);
    UIText* label = Label(&start->transform(), HudTexts::Get("startButton"), {0, 4}, {START_SIZE.x - 40, 60}, 38);
    label->outlineColor = uikit::INK;
    start->gameObject()->AddComponent<NextDayButton>();
    hud.nextDayButton = start->gameObject();
}

// A full-screen shade with a panel: title, one line and one button. Returns the panel.
GameObject* OverlayPanel(GameObject* overlay, const std::string& title, const std::string& line,
                         const std::string& buttonText, engine::Color titleColour, engine::UIButton** button) {
    GameObject* panel = uikit::MakeObject("Panel", &overlay->transform(), {0, 10});
    uikit::MakeImage(&panel->transform(), "Back", "UI/kit/panel", {0, -10}, {860, 440}, uikit::KIT_SLICE);
    UIText* t = Label(&panel->transform(), title, {0, 110}, {680, 100}, 76, titleColour);
    t->outlineColor = uikit::INK;
    UIText* l = Label(&panel->transform(), line, {0, 10}, {800, 90}, 34, uikit::PAPER);
    l->bold = false;
    engine::UIButton* b = uikit::MakeButton(&panel->transform(), "Button", "UI/kit/button", {0, -130}, {420, TARGET},
                                            uikit::KIT_SLICE);
    UIText* bl = Label(&b->transform(), buttonText, {0, 4}, {360, 64}, 38);
    bl->outlineColor = uikit::INK;
    *button = b;
    return panel;
}

void BuildOverlays(Transform* root, BattleHud& hud, const BattleHudOptions& options) {
    GameObject* lost = uikit::MakeObject("BattleLostOverlay", root, {0, 0});
    engine::UIImage* shade = lost->AddComponent<engine::UIImage>();
    shade->size = {1920, 1080};
    shade->color = SHADE;
    shade->raycastTarget = true;  // the battle behind no longer takes taps
    engine::UIButton* restart = nullptr;
    GameObject* lostPanel = OverlayPanel(lost, HudTexts::Get("defeatTitle"), HudTexts::Get("defeatText"),
                                         HudTexts::Get("restartButton"), {0.878f, 0.42f, 0.35f, 1}, &restart);
    CanvasGroup::On(lostPanel)->alpha = 0.0f;
    auto* over = lost->AddComponent<GameOverOverlay>();
    over->image = shade;
    over->button = restart;
    over->content = lostPanel;
    over->onRestart = options.onRestart;
    engine::Ref<GameOverOverlay> overRef(over);
    restart->onClick = [overRef] {
        if (overRef) overRef->TriggerRestart();
    };
    lost->SetActive(false);
    hud.battleLostOverlay = lost;

    GameObject* won = uikit::MakeObject("BattleWonOverlay", root, {0, 0});
    engine::UIImage* wonShade = won->AddComponent<engine::UIImage>();
    wonShade->size = {1920, 1080};
    wonShade->color = {SHADE.r, SHADE.g, SHADE.b, BattleWonOverlay::MAX_FADE_IN};
    wonShade->raycastTarget = true;
    auto* wo = won->AddComponent<BattleWonOverlay>();
    wo->backdrop = wonShade;
    UIText* heading = Label(&won->transform(), HudTexts::Get("rewardHeldTitle"), {0, 448}, {1700, 90}, 60, uikit::GOLD);
    heading->outlineColor = uikit::INK;
    wo->heading = heading;
    engine::Ref<BattleWonOverlay> woRef(wo);
    // Three cards side by side; the third stays hidden when fewer are drawn.
    constexpr float CARD_STEP = RewardCard::SIZE.x + 40;
    for (int i = 0; i < 3; ++i) {
        RewardCard* card = RewardCard::Build(&won->transform(), "RewardCard" + std::to_string(i + 1),
                                             {(static_cast<float>(i) - 1) * CARD_STEP, 55});
        card->button->onClick = [woRef, i] {
            if (woRef) woRef->PickReward(i);
        };
        wo->rewardButtons.emplace_back(card);
    }
    UIText* line = Label(&won->transform(), "", {0, -330}, {1700, 70}, 36, uikit::PAPER);
    line->bold = false;
    wo->rewardDescriptionText = line;
    engine::UIButton* confirm = uikit::MakeButton(&won->transform(), "ConfirmButton", "UI/kit/button", {0, -450},
                                                  {440, 122}, uikit::KIT_SLICE);
    UIText* confirmLabel = Label(&confirm->transform(), HudTexts::Get("rewardConfirmButton"), {0, 4}, {400, 70}, 40);
    confirmLabel->outlineColor = uikit::INK;
    confirm->onClick = [woRef] {
        if (woRef) woRef->ConfirmReward();
    };
    wo->confirmButton = confirm;
    wo->onTakeReward = options.onTakeReward;
    won->SetActive(false);
    hud.battleWonOverlay = won;
}

GameObject* BuildRelicIcon(Transform* parent) {
    GameObject* obj = engine::CreateObject("RelicIcon", parent);
    std::string sprite = RelicIcon::VOID_ICON, material = "Shaders/Outline";
    if (auto j = engine::Resources::LoadPrefabJson(RelicList::ICON_PREFAB)) {
        sprite = j->value("sprite", sprite);
        material = j->value("material", material);
    }
    auto* img = obj->AddComponent<engine::UIImage>();
    img->SetSprite(sprite);
    img->size = {RELIC_ICON, RELIC_ICON};
    img->preserveAspect = true;
    img->material = engine::Material::FromPath(material);
    img->raycastTarget = true;
    auto* button = obj->AddComponent<engine::UIButton>();
    button->size = img->size;
    obj->AddComponent<engine::Animator>();
    tween::AddBeat(UiTween::On(obj), RelicIcon::PULSE_TRIGGER, 0.35f, 0.9f, 2);
    obj->AddComponent<RelicIcon>();
    return obj;
}

}  // namespace

void RegisterHudTemplates() { engine::Prefabs::Register(RelicList::ICON_PREFAB, &BuildRelicIcon); }

BattleHud BuildBattleHud(GameObject* canvas, const BattleHudOptions& options) {
    RegisterHudTemplates();
    if (!canvas) canvas = engine::Canvas::Main();
    BattleHud hud;
    GameObject* root = uikit::MakeObject("BattleHud", &canvas->transform(), {0, 0});
    hud.root = root;
    Transform* r = &root->transform();

    // Hierarchy order is draw order: board-side pieces first, bars, then banners and overlays on top.
    BuildDescription(r, hud);
    BuildSlotBar(r, hud, options.slotCount);
    BuildRelicBar(r, hud);
    BuildPhaseBanner(r, hud);
    BuildTopBar(r, hud);
    BuildSpeedControls(r, hud);
    // The army recap opens from beside the slot bar; the end-of-battle overlays cover its button.
    hud.recapButton = RecapDialog::BuildOpenButton(r, RECAP_POS)->gameObject();
    BuildBattleStartBanner(r, hud);
    BuildOverlays(r, hud, options);
    hud.recapDialog = RecapDialog::Build(r)->gameObject();

    if (options.attachUnitGauges) root->AddComponent<UnitGaugeAttacher>();

    if (GameManager* game = GameManager::instance) {
        game->battleStartText = hud.battleStartText;
        game->battleLostOverlay = hud.battleLostOverlay;
        game->battleWonOverlay = hud.battleWonOverlay;
        game->squadSizeIndicator = hud.squadSizeIndicator;
    }
    return hud;
}

BattleCameraFit FitBattleCamera() {
    const float cellPixels = (BOARD_TOP - BOARD_BOTTOM) / static_cast<float>(GridManager::GRID_HEIGHT);
    const float boardCenterCanvasY = (BOARD_TOP + BOARD_BOTTOM) / 2;
    BattleCameraFit fit;
    fit.orthographicSize = engine::Canvas::kHeight / 2 / cellPixels;
    fit.centerX = (GridManager::GRID_WIDTH - 1) / 2.0f;
    fit.centerY = (GridManager::GRID_HEIGHT - 1) / 2.0f - boardCenterCanvasY / cellPixels;
    return fit;
}
