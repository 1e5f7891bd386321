#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"

namespace engine {

// The interface layer: a 1920×1080 reference canvas, scaled and letterboxed into the window.
// Interface objects are children of the canvas object (tagged "canvas"); their positions are canvas
// units with the origin at the canvas centre and y up.
class Canvas : public Component {
public:
    static constexpr float kWidth = 1920.0f;
    static constexpr float kHeight = 1080.0f;
    int sortingOrder = 0;  // canvases draw in this order, over the world
    // Makes (or returns) the scene's canvas object, tagged "canvas".
    static GameObject* Main();
    // Reference pixels (origin top-left, y down) to canvas units (origin centre, y up) and back.
    static Vector2 ScreenToCanvas(Vector2 screen) { return {screen.x - kWidth / 2, kHeight / 2 - screen.y}; }
    static Vector2 CanvasToScreen(Vector2 c) { return {c.x + kWidth / 2, kHeight / 2 - c.y}; }
};

// Base of interface elements: a rectangle of `size` around the object's position (`pivot` 0..1, y up).
class UIElement : public Component {
public:
    Vector2 size{100, 100};
    Vector2 pivot{0.5f, 0.5f};
    bool raycastTarget = true;  // counts for "pointer over the interface" and receives taps
    Color color = Color::White();
    // The element's rectangle in canvas units (x, y of the lower-left corner).
    Rect CanvasRect() const;
    bool ContainsCanvasPoint(Vector2 p) const { return CanvasRect().Contains(p); }
};

class UIImage : public UIElement {
public:
    SpritePtr sprite;
    bool preserveAspect = false;
    float sliceBorder = 0;    // nine-slice corner size in picture units (0 = stretch)
    float fillAmount = 1.0f;  // horizontal fill from the left (gauges)
    bool flipX = false;
    Material material;
    void SetSprite(const std::string& path);
};

class UIText : public UIElement {
public:
    enum class Align { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };
    std::string text;  // may hold <sprite name="..."> (inline icons), <color=#rrggbb>...</color>, <b>...</b>
    float fontSize = 36;
    Align align = Align::Center;
    VAlign valign = VAlign::Middle;
    bool wrap = true;
    bool bold = true;
    Color outlineColor{0, 0, 0, 0};
    UIText() { raycastTarget = false; }
    // Where inline icon names are found: "<sprite name=\"heart-icon\">" reads "UI/heart-icon" unless registered.
    static void RegisterInlineSprite(const std::string& name, const std::string& path);
    static std::string InlineSpritePath(const std::string& name);
    // Text with the tags taken out and each icon replaced by one placeholder character (for tests and measuring).
    static std::string PlainText(const std::string& rich);
};

class UIButton : public UIElement {
public:
    UIButton() { MarkPresentationOnly(); }
    bool interactable = true;
    std::function<void()> onClick;
    // A tap on the button while it is not usable (to say why); none by default.
    std::function<void()> onRefused;
    SpritePtr normalSprite, pressedSprite, disabledSprite;  // optional; applied to the UIImage on the object
    bool pressed = false;
    int clickCount = 0;
    void Click();  // what a tap does: calls onClick when interactable
    void Update() override;
};

// Tap routing for the interface: the engine calls these with canvas coordinates.
class UIInput {
public:
    static UIElement* ElementAt(Vector2 canvasPoint);  // top-most raycast target
    static bool IsPointerOverUI();                      // at the current pointer position
    static void PointerDown(Vector2 canvasPoint);
    static void PointerUp(Vector2 canvasPoint);
    // Visits interface elements in draw order (canvases by sorting order, then hierarchy order).
    static void ForEachInDrawOrder(const std::function<void(UIElement&)>& fn);
};

}  // namespace engine
