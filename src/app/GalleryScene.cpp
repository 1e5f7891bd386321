/*
 * Shows the assets found under the resource roots, plus the registered templates, on pages of a
 * grid that follow a first page of units. BuildGallery makes the header, the Gallery object and
 * the two arrows; Gallery::Start then collects the items, loads and checks each one, and opens
 * page 0. Every page turn goes through Show, which destroys the old page's objects and builds the
 * new ones. The missing count is kept outside the scene's objects, so GalleryMissingCount does not
 * need the gallery to be alive.
 */
#include "app/GalleryScene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Counted up in Gallery::Start and set back to zero in BuildGallery, so a second visit does not
// add to the first one's count.
int gMissing = 0;

struct Item {
    // Collect sorts by this value first, so the order here is the order of the pages. Its number
    // also starts each key in `seen`.
    enum class Kind { Picture, Clip, Template, Sound, Music } kind;
    std::string path;
};

// Every asset on disk, by resource path, in a stable order.
std::vector<Item> Collect() {
    std::vector<Item> items;
    std::vector<std::pair<std::string, Item::Kind>> suffixes = {
        {".prefab.json", Item::Kind::Template}, {".clip.json", Item::Kind::Clip}, {".sfx.json", Item::Kind::Sound},
        {".music", Item::Kind::Music},          {".svg", Item::Kind::Picture},
    };
    std::vector<std::string> seen;
    for (const auto& root : Resources::Roots()) {
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (ec || !it->is_regular_file()) continue;
            // generic_string gives forward slashes on every platform. With its suffix cut off
            // below, "units/tank.clip.json" becomes the resource path "units/tank".
            std::string rel = fs::relative(it->path(), root, ec).generic_string();
            for (auto& [suf, kind] : suffixes) {
                if (rel.size() > suf.size() && rel.ends_with(suf)) {
                    std::string path = rel.substr(0, rel.size() - suf.size());
                    // The kind is part of the key: one path can be listed both as a clip and as a
                    // template, but the same path and kind under two roots gives a single item.
                    std::string key = std::to_string(static_cast<int>(kind)) + path;
                    if (std::find(seen.begin(), seen.end(), key) == seen.end()) {
                        seen.push_back(key);
                        items.push_back({kind, path});
                    }
                    break;
                }
            }
        }
    }
    // Templates can also be registered without a file on disk. Those are added here, and a path
    // already found as a template file is not listed again.
    for (const auto& p : Prefabs::RegisteredPaths()) {
        std::string key = std::to_string(static_cast<int>(Item::Kind::Template)) + p;
        if (std::find(seen.begin(), seen.end(), key) == seen.end()) items.push_back({Item::Kind::Template, p});
    }
    // Folders are walked in no fixed order, so this sort is what keeps an item on the same page
    // from run to run.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.kind != b.kind) return static_cast<int>(a.kind) < static_cast<int>(b.kind);
        return a.path < b.path;
    });
    return items;
}

// Cycles a UI image through a clip's frames in real time, so animations play on every page.
class ClipPlayer : public Component {
public:
    ClipPtr clip;
    float t = 0;
    void Update() override {
        auto* img = gameObject()->GetComponent<UIImage>();
        if (!img || !clip || clip->frames.empty()) return;
        t += Time::unscaledDeltaTime;
        float len = clip->Length();
        // With a clip of 0.5 seconds the cycle is 0.8: at t = 1.0 the clip stands at 0.2, and from
        // 0.5 to 0.8 the loop below holds the last frame.
        float at = len > 0 ? std::fmod(t, len + 0.3f) : 0;  // a short rest shows where one-shots end
        float acc = 0;
        for (size_t i = 0; i < clip->frames.size(); ++i) {
            acc += clip->FrameDuration(i);
            if (at < acc || i + 1 == clip->frames.size()) {
                // A frame without a sprite keeps the picture of the frame before it and changes
                // only the alpha.
                if (clip->frames[i].sprite) img->sprite = clip->frames[i].sprite;
                img->color.a = clip->frames[i].alpha;
                break;
            }
        }
    }
};

// The first picture or clip a template shows.
void TemplateLook(const std::string& path, SpritePtr& sprite, ClipPtr& clip) {
    // Visits a node before its children and fills each result once, so the outermost match wins.
    // `sprite` and `clip` must come in empty, as a value already set is never replaced. Both stay
    // as they were if the template has no JSON.
    auto j = Resources::LoadPrefabJson(path);
    if (!j) return;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& n) {
        if (!n.is_object()) return;
        // On one node a direct clip goes before the animator, whose default state is only a second
        // choice.
        if (!clip && n.contains("clip") && n["clip"].is_string()) clip = Resources::LoadClip(n["clip"]);
        if (!clip && n.contains("animator") && n["animator"].is_string())
            if (auto a = Resources::LoadAnimator(n["animator"]))
                if (auto* s = a->Find(a->defaultState)) clip = s->clip;
        if (!sprite && n.contains("sprite") && n["sprite"].is_string() && !n["sprite"].get<std::string>().empty())
            sprite = Resources::LoadSprite(n["sprite"]);
        if (n.contains("children") && n["children"].is_array())
            for (auto& c : n["children"]) walk(c);
    };
    walk(*j);
}

// Loads the item to find out. A clip is missing if it has no frames or if any frame's sprite is
// missing; a frame with no sprite at all is allowed. A template is judged by the first sprite
// TemplateLook finds, so one that names no sprite is not counted.
bool IsMissing(const Item& it) {
    switch (it.kind) {
        case Item::Kind::Picture: return Resources::LoadSprite(it.path)->missing;
        case Item::Kind::Clip: {
            auto clip = Resources::LoadClip(it.path);
            if (!clip || clip->frames.empty()) return true;
            for (auto& f : clip->frames)
                if (f.sprite && f.sprite->missing) return true;
            return false;
        }
        case Item::Kind::Template: {
            SpritePtr s;
            ClipPtr c;
            TemplateLook(it.path, s, c);
            return s && s->missing;
        }
        case Item::Kind::Sound: return Resources::LoadAudio(it.path)->IsMissing();
        case Item::Kind::Music: return Resources::LoadAudio(it.path, true)->IsMissing();
    }
    return false;
}

// Page one: every unit type in both looks, side by side, playing its attack now and then.
class UnitShowcase : public Component {
public:
    std::vector<Ref<GameObject>> units;
    float t = 0;
    size_t next = 0;
    void Update() override {
        t += Time::unscaledDeltaTime;
        // One unit is triggered about every 0.15 seconds, so 32 units take about 4.8 seconds a
        // round. `next` moves on even when a unit is gone or has no animator, so neither can hold
        // up the others.
        if (t < 0.15f || units.empty()) return;
        t = 0;
        if (auto* o = units[next % units.size()].Get())
            if (auto* an = o->GetComponent<Animator>()) an->SetTrigger("Attack");
        ++next;
    }
};

// Reads the unit list from the config. Entries without a prefab string are left out, a missing
// name becomes an empty string, and a config that is absent or not an array gives an empty list.
std::vector<std::pair<std::string, std::string>> UnitTypes() {
    std::vector<std::pair<std::string, std::string>> out;  // (template, name)
    auto j = Resources::LoadJson("Config/unit-stats");
    if (!j || !j->is_array()) return out;
    for (auto& u : *j)
        if (u.is_object() && u.contains("prefab") && u["prefab"].is_string())
            out.emplace_back(u["prefab"].get<std::string>(), u.value("name", std::string()));
    return out;
}

// Makes an empty object first and applies the template's JSON to it, so the unit can be placed
// under `parent`. The sprite changes come after ApplyJson because the renderer they look for comes
// from the template.
GameObject* ShowUnit(const std::string& prefab, Vector3 at, Transform* parent, bool enemy) {
    GameObject* o = CreateObject(prefab, parent);
    o->transform().localPosition = at;
    Prefabs::ApplyJson(prefab, o);
    GameObject* marker = CreateObject("TeamMarker", &o->transform());
    marker->transform().localPosition = {0, -0.3125f, 0};
    auto* m = marker->AddComponent<SpriteRenderer>();
    m->SetSprite(enemy ? "Sprites/units/markers/enemy" : "Sprites/units/markers/ally");
    // Below the unit's own order of 10, so the marker is drawn under its feet.
    m->sortingOrder = -1;
    if (auto* sr = o->GetComponent<SpriteRenderer>()) {
        sr->sortingOrder = 10;
        if (enemy) {
            sr->flipX = true;
            sr->extraMaterials.push_back(Material::FromPath("Shaders/Enemy_Mat"));
        }
    }
    return o;
}

// Holds the item list and the one page on screen. `items` and `missing` are filled together in
// Start and share their indexes, so neither may be sorted or cut alone afterwards.
class Gallery : public Component {
public:
    std::vector<Item> items;
    std::vector<bool> missing;
    int page = 0;
    static constexpr int kCols = 10, kRows = 5;
    // Parent of all canvas objects of the current page. Destroying it is how Show clears the page,
    // so anything new on a page belongs under it.
    GameObject* pageRoot = nullptr;
    UIText* header = nullptr;

    // Page 0 shows the units; the asset pages follow.
    int PageCount() const { return 1 + std::max(1, static_cast<int>((items.size() + kCols * kRows - 1) / (kCols * kRows))); }

    void Start() override {
        items = Collect();
        // Load everything up front: the gallery is also the load-time measure, and its missing count covers
        // every page, not only the ones looked at.
        for (auto& it : items) {
            missing.push_back(IsMissing(it));
            if (missing.back()) {
                ++gMissing;
                Log::Warning("Gallery: missing " + it.path);
            }
        }
        // Comes after the loop, so the header's first text already has the full missing count.
        Show(0);
    }

    void Update() override {
        if (Input::GetKeyDown(Key::Right)) Show(page + 1);
        if (Input::GetKeyDown(Key::Left)) Show(page - 1);
    }

    void Show(int p) {
        // Wraps at both ends. With 4 pages, Show(-1) gives (-1 % 4 + 4) % 4 = 3, the last page,
        // and Show(4) gives 0. The added PageCount is needed because % keeps the minus sign.
        page = (p % PageCount() + PageCount()) % PageCount();
        if (pageRoot) Destroy(pageRoot);
        if (worldRoot) Destroy(worldRoot);
        // Only page 0 makes a world root. Without this reset, the turn after next would destroy
        // the same object again.
        worldRoot = nullptr;
        Transform* canvas = &Canvas::Main()->transform();
        pageRoot = CreateObject("GalleryPage", canvas);
        if (page == 0) {
            ShowUnits();
            UpdateHeader();
            return;
        }
        const float cellW = 1800.0f / kCols, cellH = 880.0f / kRows;
        // Page 0 has no items, so page 1 starts at item 0 and page 2 at item 50.
        size_t first = static_cast<size_t>(page - 1) * kCols * kRows;
        for (size_t i = first; i < items.size() && i < first + kCols * kRows; ++i) {
            int k = static_cast<int>(i - first);
            // Cells are 180 by 176 and placed by their centres, row by row from the top left. Cell
            // 0 lands at (-810, 312) and cell 49, in column 9 of row 4, at (810, -392).
            float cx = -900 + cellW * (static_cast<float>(k % kCols) + 0.5f);
            float cy = 400 - cellH * (static_cast<float>(k / kCols) + 0.5f);
            AddCell(items[i], missing[i], {cx, cy}, {cellW, cellH});
        }
        UpdateHeader();
    }

    void UpdateHeader() {
        if (header)
            header->text = "Gallery — page " + std::to_string(page + 1) + " of " + std::to_string(PageCount()) + " — " +
                           std::to_string(items.size()) + " assets, " + std::to_string(gMissing) +
                           " missing   (left/right to turn, tap a sound to hear it)";
    }

    // Parent of the units on page 0, which stand in the world and not on the canvas. It therefore
    // needs its own clean-up beside pageRoot, and is null on the other pages.
    GameObject* worldRoot = nullptr;

    void ShowUnits() {
        auto& cam = Camera::main();
        // Must be set before the labels are placed, since their positions are worked out through
        // this camera. Its x is about the middle of a full row, which runs from 0.3 to 18.25.
        cam.position = {9.27f, 3.3f, -10};
        cam.orthographicSize = 5.75f;
        worldRoot = CreateObject("Units");
        auto* show = worldRoot->AddComponent<UnitShowcase>();
        auto types = UnitTypes();
        for (size_t i = 0; i < types.size(); ++i) {
            // Eight types to a row. Type 9 is in column 1 of row 1, at x = 2.7 and y = 4.85, with
            // its enemy look 1.15 to the right.
            float x = 0.3f + 2.4f * static_cast<float>(i % 8);
            float y = 7.2f - 2.35f * static_cast<float>(i / 8);
            show->units.emplace_back(ShowUnit(types[i].first, {x, y, 0}, &worldRoot->transform(), false));
            show->units.emplace_back(ShowUnit(types[i].first, {x + 1.15f, y, 0}, &worldRoot->transform(), true));
            GameObject* label = CreateObject("Label", &pageRoot->transform());
            // The label is a canvas object, so the world point midway between the two looks and a
            // little below them is turned into screen and then canvas coordinates.
            Vector2 c = Canvas::ScreenToCanvas(cam.WorldToScreenPoint({x + 0.57f, y - 0.72f, 0}));
            label->transform().localPosition = {c.x, c.y, 0};
            auto* t = label->AddComponent<UIText>();
            t->text = types[i].second + "\n" + types[i].first;
            t->fontSize = 16;
            t->bold = false;
            t->size = {236, 46};
        }
    }

    void AddCell(const Item& it, bool missing, Vector2 c, Vector2 size) {
        GameObject* cell = CreateObject(it.path, &pageRoot->transform());
        cell->transform().localPosition = {c.x, c.y, 0};
        auto* bg = cell->AddComponent<UIImage>();
        // Eight units smaller than the cell, which leaves a gap between neighbours.
        bg->size = {size.x - 8, size.y - 8};
        bg->color = {1, 1, 1, 0.06f};
        bg->raycastTarget = false;

        GameObject* pic = CreateObject("Picture", &cell->transform());
        pic->transform().localPosition = {0, 14, 0};
        auto* img = pic->AddComponent<UIImage>();
        // Smaller than the cell and raised by 14, to leave room for the label along the bottom
        // edge.
        img->size = {size.x - 30, size.y - 56};
        img->preserveAspect = true;
        img->raycastTarget = false;
        SpritePtr sprite;
        ClipPtr clip;
        switch (it.kind) {
            case Item::Kind::Picture: sprite = Resources::LoadSprite(it.path); break;
            case Item::Kind::Clip: clip = Resources::LoadClip(it.path); break;
            case Item::Kind::Template: TemplateLook(it.path, sprite, clip); break;
            case Item::Kind::Sound:
            case Item::Kind::Music: {
                auto audio = Resources::LoadAudio(it.path, it.kind == Item::Kind::Music);
                sprite = Resources::LoadSprite(it.kind == Item::Kind::Music ? "UI/kit/button-play-normal" : "UI/kit/button-fast-normal");
                auto* btn = cell->AddComponent<UIButton>();
                // The whole cell takes the tap, not only the icon.
                btn->size = bg->size;
                auto* src = cell->AddComponent<AudioSource>();
                src->loop = it.kind == Item::Kind::Music;
                src->clip = audio;
                // Turning the page destroys the cell and its source, so the callback goes through
                // a Ref and does nothing once the source is gone.
                Ref<AudioSource> ref(src);
                bool music = it.kind == Item::Kind::Music;
                btn->onClick = [ref, music] {
                    auto* s = ref.Get();
                    if (!s) return;
                    // Each tap on a sound plays it once more from the start; a tap on a track
                    // switches it on or off, as tracks loop and would not end by themselves.
                    if (!music) s->PlayOneShot(s->clip);
                    else if (s->isPlaying()) s->Stop();
                    else s->Play();
                };
                break;
            }
        }
        // Null for a clip item, whose first picture is set by ClipPlayer. A template with both
        // shows its sprite until the clip takes over.
        img->sprite = sprite;
        if (clip) pic->AddComponent<ClipPlayer>()->clip = clip;

        GameObject* label = CreateObject("Label", &cell->transform());
        label->transform().localPosition = {0, -size.y / 2 + 22, 0};
        auto* t = label->AddComponent<UIText>();
        std::string kind = it.kind == Item::Kind::Clip       ? "clip "
                           : it.kind == Item::Kind::Template ? "template "
                           : it.kind == Item::Kind::Sound    ? "sound "
                           : it.kind == Item::Kind::Music    ? "music "
                                                             : "";
        t->text = kind + it.path;
        t->fontSize = 12;
        t->bold = false;
        t->size = {size.x - 10, 34};
        if (missing) t->color = {1, 0.3f, 0.3f, 1};
    }
};

// `step` is added to the page shown at the moment of the tap, and Show wraps the result, so the
// arrows need no limits of their own.
void Arrow(Transform* canvas, float x, const char* sprite, Ref<Gallery> g, int step) {
    GameObject* o = CreateObject("Arrow", canvas);
    o->transform().localPosition = {x, -490, 0};
    auto* img = o->AddComponent<UIImage>();
    img->SetSprite(sprite);
    img->size = {72, 72};
    // Both arrows use the same right-pointing picture, mirrored for the way back.
    if (step < 0) img->flipX = true;
    auto* b = o->AddComponent<UIButton>();
    b->size = img->size;
    b->onClick = [g, step] {
        if (auto* gal = g.Get()) gal->Show(gal->page + step);
    };
}

void BuildGallery() {
    gMissing = 0;
    Camera::main().background = {0.16f, 0.18f, 0.16f, 1};
    GameObject* canvas = Canvas::Main();
    GameObject* h = CreateObject("Header", &canvas->transform());
    h->transform().localPosition = {0, 505, 0};
    auto* header = h->AddComponent<UIText>();
    header->size = {1880, 50};
    header->fontSize = 26;
    GameObject* o = CreateObject("Gallery");
    auto* g = o->AddComponent<Gallery>();
    // UpdateHeader does nothing while this is null, so the page text depends on this link.
    g->header = header;
    Ref<Gallery> ref(g);
    Arrow(&canvas->transform(), -860, "UI/kit/button-play-normal", ref, -1);
    Arrow(&canvas->transform(), 860, "UI/kit/button-play-normal", ref, 1);
}

}  // namespace

void RegisterGalleryScene() { SceneManager::Register("Gallery", BuildGallery); }
// Complete once Gallery::Start has run, and kept until the next gallery is built.
int GalleryMissingCount() { return gMissing; }
