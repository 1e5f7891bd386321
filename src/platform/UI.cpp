/*
 * Computes element rectangles, strips text markup and routes taps to buttons. Hit testing walks
 * the active canvases in draw order and keeps the last match, the one on top. PointerDown climbs
 * from that element to a button and remembers it in PressedButton; PointerUp takes it from there
 * and runs a handler only if the release resolves to the same button.
 */
#include "platform/UI.h"

#include <algorithm>
#include <map>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/World.h"

namespace engine {
namespace {
std::map<std::string, std::string>& InlineMap() {
    static std::map<std::string, std::string> m;
    return m;
}
Ref<UIButton>& PressedButton() {
    static Ref<UIButton> b;
    return b;
}
// An inactive object hides its whole subtree, while a disabled element is skipped alone and its
// children are still visited.
void Visit(GameObject* o, const std::function<void(UIElement&)>& fn) {
    if (!o->activeSelf() || o->IsDestroyed()) return;
    for (auto& c : o->components())
        if (auto* e = dynamic_cast<UIElement*>(c.get()); e && e->enabled && e->IsAlive()) fn(*e);
    auto children = o->transform().children();
    for (auto* ch : children) Visit(ch, fn);
}
}  // namespace

GameObject* Canvas::Main() {
    if (GameObject* c = World::Get().FindWithTag("canvas")) return c;
    GameObject* c = World::Get().CreateObject("Canvas");
    c->tag = "canvas";
    c->AddComponent<Canvas>();
    return c;
}

Rect UIElement::CanvasRect() const {
    Vector3 p = gameObject()->transform().position();
    Vector3 s = gameObject()->transform().lossyScale();
    // Scale signs are dropped so a mirrored object keeps a positive size; rotation plays no part.
    // Size 200 by 100 at scale 0.5, centred on (0, 0), gives 100 by 50 with its corner at (-50,
    // -25).
    float w = size.x * std::abs(s.x), h = size.y * std::abs(s.y);
    return {p.x - w * pivot.x, p.y - h * pivot.y, w, h};
}

void UIImage::SetSprite(const std::string& path) { sprite = Resources::LoadSprite(path); }

void UIText::RegisterInlineSprite(const std::string& name, const std::string& path) { InlineMap()[name] = path; }

std::string UIText::InlineSpritePath(const std::string& name) {
    if (auto it = InlineMap().find(name); it != InlineMap().end()) return it->second;
    return "UI/" + name;
}

std::string UIText::PlainText(const std::string& rich) {
    std::string out;
    for (size_t i = 0; i < rich.size();) {
        if (rich[i] == '<') {
            size_t end = rich.find('>', i);
            if (end != std::string::npos) {
                std::string tag = rich.substr(i + 1, end - i - 1);
                if (tag.rfind("sprite", 0) == 0) out += '#';
                bool known = tag.rfind("sprite", 0) == 0 || tag.rfind("color", 0) == 0 || tag.rfind("/color", 0) == 0 ||
                             tag == "b" || tag == "/b" || tag == "br" || tag == "br/";
                // Unknown tags and a '<' without a closing '>' stay as ordinary text: 2 < 3 is
                // kept whole, while a sprite tag between 5 and 6 gives 5#6.
                if (known) {
                    if (tag.rfind("br", 0) == 0) out += '\n';
                    i = end + 1;
                    continue;
                }
            }
        }
        out += rich[i++];
    }
    return out;
}

void UIButton::Click() {
    if (!interactable) return;
    ++clickCount;
    if (onClick) {
        auto cb = onClick;  // the handler may destroy this button
        cb();
    }
}

void UIButton::Update() {
    auto* img = gameObject()->GetComponent<UIImage>();
    if (!img) return;
    // Runs on every update, so with normalSprite set, a sprite put on the image by other code is
    // overwritten.
    if (!interactable && disabledSprite) img->sprite = disabledSprite;
    else if (pressed && pressedSprite) img->sprite = pressedSprite;
    else if (normalSprite) img->sprite = normalSprite;
}

void UIInput::ForEachInDrawOrder(const std::function<void(UIElement&)>& fn) {
    std::vector<std::pair<int, GameObject*>> canvases;
    World::Get().ForEach([&](GameObject& o) {
        if (auto* c = o.GetComponent<Canvas>(); c && o.activeInHierarchy()) canvases.emplace_back(c->sortingOrder, &o);
    });
    // Stable, so canvases with equal sortingOrder keep the creation order ForEach gives them.
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [order, obj] : canvases) Visit(obj, fn);
}

UIElement* UIInput::ElementAt(Vector2 p) {
    UIElement* hit = nullptr;
    ForEachInDrawOrder([&](UIElement& e) {
        if (e.raycastTarget && e.ContainsCanvasPoint(p)) hit = &e;
    });
    return hit;
}

bool UIInput::IsPointerOverUI() { return ElementAt(Canvas::ScreenToCanvas(Input::mousePosition())) != nullptr; }

namespace {
// Lets a label or icon inside a button pass its tap up. The nearest button wins, even one that is
// not interactable.
UIButton* ButtonOf(UIElement* e) {
    for (GameObject* o = e ? e->gameObject() : nullptr; o;) {
        if (auto* b = o->GetComponent<UIButton>()) return b;
        Transform* p = o->transform().parent();
        o = p ? p->gameObject() : nullptr;
    }
    return nullptr;
}
}  // namespace

void UIInput::PointerDown(Vector2 p) {
    UIButton* b = ButtonOf(ElementAt(p));
    if (b && (b->interactable || b->onRefused)) {
        // A button that only refuses is remembered too, but without the pressed look.
        b->pressed = b->interactable;
        PressedButton() = Ref<UIButton>(b);
    } else {
        PressedButton().Reset();
    }
}

void UIInput::PointerUp(Vector2 p) {
    UIButton* pressed = PressedButton().Get();
    PressedButton().Reset();
    if (!pressed) return;
    pressed->pressed = false;
    // Sliding off cancels the tap; the pressed look is already cleared by then. Usability is read
    // again below, so a button disabled while held runs onRefused instead of Click.
    if (ButtonOf(ElementAt(p)) != pressed) return;
    if (pressed->interactable) {
        pressed->Click();
    } else if (pressed->onRefused) {
        auto cb = pressed->onRefused;  // the handler may destroy this button
        cb();
    }
}

}  // namespace engine
