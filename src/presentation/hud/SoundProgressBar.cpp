/*
 * Builds a panel that reports sound rendering, then keeps it in step with the loader. Create makes
 * the objects once and stores references to the parts that change later. From then on Update polls
 * SoundLoader, shows or hides the panel, and redraws the gauge when the whole percentage moves.
 * The component sits on the root object and only the child panel is switched off, so polling goes
 * on while nothing is visible.
 */
#include "presentation/hud/SoundProgressBar.h"

#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/TextTable.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "platform/audio/SoundLoader.h"
#include "presentation/hud/UiKit.h"

SoundProgressBar* SoundProgressBar::instance = nullptr;

namespace {
engine::TextTable& Texts() {
    static engine::TextTable table(SoundProgressBar::CONFIG_PATH, "Loading text");
    return table;
}

// Over every screen but the save-problem line, and never in the way of a tap.
constexpr int kSortingOrder = 9990;
constexpr engine::Vector2 kPanel{760, 148};
constexpr float kInset = 36;
constexpr float kGaugeHeight = 28;
}  // namespace

SoundProgressBar* SoundProgressBar::Create() {
    if (instance) return instance;
    engine::GameObject* root = engine::World::Get().CreateObject("SoundProgressBar");
    engine::World::Get().DontDestroyOnLoad(root);
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    auto* bar = root->AddComponent<SoundProgressBar>();
    instance = bar;

    // Half the panel's height plus 40 puts its centre 114 units above the foot of the canvas,
    // which leaves a 40-unit gap below the panel.
    const engine::Vector2 at{0, -engine::Canvas::kHeight / 2 + kPanel.y / 2 + 40};
    engine::UIImage* back = uikit::MakeImage(&root->transform(), "SoundProgressPanel", "UI/kit/panel-dark", at, kPanel,
                                             uikit::KIT_SLICE);
    back->raycastTarget = false;
    engine::Transform* t = &back->gameObject()->transform();
    // 760 less two insets of 36 is 688. The title spans -344 to 224 and the percentage 224 to 344,
    // so the two share a row without overlapping.
    const float textW = kPanel.x - 2 * kInset;
    engine::UIText* title = uikit::MakeText(t, "SoundProgressTitle", Texts().Get("sounds.title"), {-60, 40},
                                            {textW - 120, 44}, 34, engine::UIText::Align::Left);
    title->color = uikit::PAPER_LIGHT;
    title->wrap = false;
    engine::UIText* percent = uikit::MakeText(t, "SoundProgressPercent", "", {textW / 2 - 60, 40}, {120, 44}, 34,
                                              engine::UIText::Align::Right);
    percent->color = uikit::GOLD;
    percent->wrap = false;
    // The back is sliced, so it keeps its rounded ends and thin rim at this length. The fill is not (a sliced
    // picture has no fill amount): it is drawn so that its green, 60 of its 64 units, spans the back's inside.
    uikit::MakeImage(t, "SoundProgressBack", "UI/kit/gauge-back", {0, -2}, {textW, kGaugeHeight}, 8)->raycastTarget =
        false;
    // (688 - 6) * 64 / 60 is about 727 units, so the green part covers 682 and stops 3 units short
    // of the back at each end.
    engine::UIImage* fill = uikit::MakeImage(t, "SoundProgressFill", "UI/kit/gauge-fill", {0, -2},
                                             {(textW - 6) * 64.0f / 60.0f, kGaugeHeight});
    fill->raycastTarget = false;
    fill->fillAmount = 0;
    engine::UIText* note = uikit::MakeText(t, "SoundProgressNote", Texts().Get("sounds.note"), {0, -44},
                                           {textW, 36}, 26, engine::UIText::Align::Left);
    note->color = uikit::PAPER;
    note->bold = false;
    note->wrap = false;

    bar->panel = back->gameObject();
    bar->fill = fill;
    bar->percent = percent;
    back->gameObject()->SetActive(false);
    return bar;
}

void SoundProgressBar::Update() {
    const engine::SoundLoader::Progress p = engine::SoundLoader::GetProgress();
    // SetActive is called only when the panel's state differs from the loader's, not on every
    // frame.
    if (auto* g = panel.Get(); g && g->activeSelf() != p.Busy()) g->SetActive(p.Busy());
    if (!p.Busy()) return;
    // Rounding down keeps "100 %" back until the fraction really reaches 1: 0.996 still reads 99.
    const int shown = static_cast<int>(std::floor(p.Fraction() * 100.0f));
    // The field starts at -1, so 0 % counts as a change and is drawn too.
    if (shown == shownPercent_) return;
    shownPercent_ = shown;
    if (auto* f = fill.Get()) f->fillAmount = p.Fraction();
    if (auto* t = percent.Get()) t->text = std::to_string(shown) + " %";
}

void SoundProgressBar::OnDestroy() {
    // Clearing the pointer lets a later Create build a new bar instead of returning a destroyed
    // one.
    if (instance == this) instance = nullptr;
}
