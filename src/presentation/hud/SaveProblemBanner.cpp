/*
 * Shows a line of text over the screens while the preferences store reports a problem. Create
 * builds one persistent object with its own canvas and a hidden panel. Update then polls the store
 * each time it runs and switches the panel when the kind of problem changes.
 */
#include "presentation/hud/SaveProblemBanner.h"

#include "platform/GameObject.h"
#include "platform/TextTable.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "platform/store/PlayerPrefs.h"
#include "presentation/hud/UiKit.h"

SaveProblemBanner* SaveProblemBanner::instance = nullptr;

namespace {
engine::TextTable& Texts() {
    static engine::TextTable table(SaveProblemBanner::CONFIG_PATH, "Save problem text");
    return table;
}

// Over every screen, and never in the way of a tap.
constexpr int kSortingOrder = 10000;
constexpr float kWidth = 1500.0f;
constexpr float kHeight = 64.0f;
}  // namespace

std::string SaveProblemBanner::TextFor(engine::SaveProblem::Kind kind) {
    const char* key = engine::SaveProblem::TextKey(kind);
    // An empty key means there is no text for this kind, so not even the prefix is returned.
    if (!*key) return {};
    return Texts().Get("prefix") + " " + Texts().Get(key);
}

SaveProblemBanner* SaveProblemBanner::Create() {
    // A repeated call returns the existing banner, so callers needn't track whether one was made.
    if (instance) return instance;
    engine::GameObject* root = engine::World::Get().CreateObject("SaveProblemBanner");
    engine::World::Get().DontDestroyOnLoad(root);
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    auto* banner = root->AddComponent<SaveProblemBanner>();
    instance = banner;

    // Centres the panel 40 below the canvas's top edge: half its height of 64, plus a margin of 8.
    const engine::Vector2 at{0, engine::Canvas::kHeight / 2 - kHeight / 2 - 8};
    engine::UIImage* back = uikit::MakeImage(&root->transform(), "SaveProblemPanel", "", at, {kWidth, kHeight});
    back->color = {0.55f, 0.12f, 0.10f, 0.92f};
    back->raycastTarget = false;
    engine::UIText* line = uikit::MakeText(&back->gameObject()->transform(), "SaveProblemText", "", {0, 0},
                                           {kWidth - 32, kHeight}, 32);
    line->color = uikit::PAPER_LIGHT;
    line->wrap = false;
    banner->panel = back->gameObject();
    banner->text = line;
    // Only the panel is hidden. The root with this component stays active, so Update can bring the
    // panel back.
    back->gameObject()->SetActive(false);
    return banner;
}

void SaveProblemBanner::Update() {
    auto& store = engine::PlayerPrefs::Store();
    // Retrying before reading the problem lets a retry that succeeds hide the banner in the same
    // update.
    store.Retry();
    const engine::SaveProblem::Kind kind = store.Problem().kind;
    // The text and panel are touched only when the kind changes, not on every update.
    if (kind == shown_) return;
    shown_ = kind;
    if (text) text->text = TextFor(kind);
    if (panel) panel->SetActive(kind != engine::SaveProblem::Kind::None);
}

void SaveProblemBanner::OnDestroy() {
    if (instance == this) instance = nullptr;
}
