/*
 * Fills the two description lines and fits them into their box. The Show methods and
 * ClearDescription all go through SetLines, which writes the texts and then calls LayOut to choose
 * font size, wrapping and height. Update only fades the box, judging from the texts whether there
 * is anything to show. Unit lines come from descriptionRef, a table built once in Start or earlier
 * if a unit is described before that.
 */
#include "presentation/hud/DescriptionText.h"

#include <algorithm>
#include <exception>

#include "battle/GameManager.h"
#include "battle/TileModifier.h"
#include "battle/Unit.h"
#include "effects/Relic.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "presentation/hud/CanvasGroup.h"
#include "presentation/hud/RelicList.h"

DescriptionText* DescriptionText::instance = nullptr;

namespace {
constexpr float PANEL_FADE_RATE = 8.0f;  // per second, real time
// Average advance of the bold interface font, in ems: enough to tell whether a line fits.
constexpr float FONT_ADVANCE = 0.6f;

// Works on the text without its markup, so tags do not count as width. Ten characters at size 34
// give 10 * 34 * 0.6 = 204.
float EstimatedWidth(const std::string& rich, float fontSize) {
    std::string plain = engine::UIText::PlainText(rich);
    size_t glyphs = 0;
    for (unsigned char c : plain)
        if ((c & 0xC0) != 0x80) ++glyphs;  // UTF-8: count characters, not bytes
    return static_cast<float>(glyphs) * fontSize * FONT_ADVANCE;
}
}  // namespace

void DescriptionText::Awake() {
    // Registered at once: the planning phase may describe a slot in the frame the screen is built.
    instance = this;
}

void DescriptionText::Start() {
    instance = this;
    if (GameManager* game = GameManager::instance) activeUnitType = game->Planning().selectedUnitType;
    SetLines("", "");
    BuildDescriptionRef();
}

void DescriptionText::OnDestroy() {
    // The check keeps an old object from clearing the pointer after a newer one has registered
    // itself.
    if (instance == this) instance = nullptr;
}

void DescriptionText::BuildDescriptionRef() {
    descriptionRef.clear();
    // The empty entry goes in first, so the table is never empty after a build, even a failed one,
    // and ShowUnitDescription does not repeat the attempt on each call.
    descriptionRef[UnitDescription::units::VOID] = "";
    try {
        for (auto type : UnitDescription::GetKeys()) {
            const auto& d = UnitDescription::GetUnitDescription(type);
            descriptionRef[type] = d.name + SEPARATOR + d.description;
        }
    } catch (const std::exception& e) {
        // The catalogue reports the packaging error; units then have no line.
        engine::Log::Error(std::string("Description texts: ") + e.what());
    }
}

void DescriptionText::SetLines(const std::string& main, const std::string& sub) {
    if (auto* t = text.Get()) t->text = main;
    if (auto* t = subText.Get()) t->text = sub;
    LayOut();
}

void DescriptionText::LayOut() {
    engine::UIText* main = text.Get();
    if (!main || !panel) return;
    engine::UIText* sub = subText.Get();
    const bool hasSub = sub && !sub->text.empty();
    const float width = main->size.x;
    float size = mainFontSize;
    const float needed = EstimatedWidth(main->text, mainFontSize);
    // Shrinks in proportion to the overflow, but not below the minimum. For 40 characters in a
    // width of 600, 816 is needed at size 34; the scaled size of 25 is raised to 32, which still
    // needs 768, so the text wraps onto two lines.
    if (needed > width) size = std::max(minMainFontSize, mainFontSize * width / needed);
    const bool twoLines = EstimatedWidth(main->text, size) > width;
    main->fontSize = size;
    main->wrap = twoLines;
    main->size.y = twoLines ? size * 2.5f : size * 1.4f;
    // One or two main lines, with the second line under them when there is one; centred in the box.
    const float mainH = size * 1.2f * (twoLines ? 2.0f : 1.0f);
    const float subH = hasSub ? subFontSize * 1.2f + 6.0f : 0.0f;
    // Both lines are stacked around y = 0. With one main line at 34 and a second line at 32, mainH
    // is 40.8 and subH 44.4, so top is 42.6 and the line centres land at 22.2 and -23.4.
    const float top = (mainH + subH) / 2;
    main->transform().localPosition.y = top - mainH / 2;
    if (sub) {
        sub->fontSize = subFontSize;
        sub->transform().localPosition.y = top - mainH - subH / 2 - 3.0f;
    }
}

std::string DescriptionText::GetText() const { return text ? text->text : std::string(); }
std::string DescriptionText::GetSubText() const { return subText ? subText->text : std::string(); }

void DescriptionText::ShowUnitDescription(UnitDescription::units type, Unit* unit) {
    if (RelicList::instance) RelicList::instance->ClearSelection();
    if (descriptionRef.empty()) BuildDescriptionRef();
    auto it = descriptionRef.find(type);
    // A type without an entry gives an empty main line, not an error.
    SetLines(it != descriptionRef.end() ? it->second : std::string(), unit ? unit->GetStatusDescriptions() : std::string());
}

std::string DescriptionText::RelicSubLine(const Relic& relic) {
    std::string names;
    for (size_t i = 0; i < relic.units.size(); ++i) {
        const UnitDescription* d = nullptr;
        // A failed or empty lookup falls back to the type's own name, so one missing description
        // does not cost the whole line.
        try {
            d = UnitDescription::FindUnitDescription(relic.units[i]);
        } catch (const std::exception&) {
            d = nullptr;
        }
        if (!names.empty()) names += "/";
        names += d ? d->name : std::string(UnitDescription::GetTypeName(relic.units[i]));
    }
    return "[" + names + " upgrade]";
}

void DescriptionText::ShowRelicDescription(const Relic* relic) {
    // Null leaves the current lines standing, whereas a null tile modifier below blanks them.
    if (!relic) return;
    SetLines(relic->name + SEPARATOR + relic->description, RelicSubLine(*relic));
}

void DescriptionText::ShowTileModifierDescription(TileModifier* modifier) {
    SetLines(modifier ? modifier->GetDescription() : std::string(), "");
}

void DescriptionText::ClearDescription() {
    if (RelicList::instance) RelicList::instance->ClearSelection();
    SetLines("", "");
}

void DescriptionText::Update() {
    // The box eases in and out with its text.
    if (!panel) return;
    const bool shown = !GetText().empty() || !GetSubText().empty();
    const float target = shown ? 1.0f : 0.0f;
    const float step = PANEL_FADE_RATE * engine::Time::unscaledDeltaTime;
    // Moves towards the target without passing it; at 8 per second a full fade takes 0.125
    // seconds. Unscaled time keeps that pace whatever the game speed.
    panelAlpha_ = panelAlpha_ < target ? std::min(target, panelAlpha_ + step) : std::max(target, panelAlpha_ - step);
    // A CanvasGroup on the panel carries the fade to the elements under it as well; without one
    // only the panel image fades.
    if (auto* g = panel->gameObject()->GetComponent<CanvasGroup>())
        g->alpha = panelAlpha_;
    else
        panel->color.a = panelAlpha_;
}

void DescriptionText::Show(UnitDescription::units type, Unit* unit) {
    if (instance) instance->ShowUnitDescription(type, unit);
}

void DescriptionText::Clear() {
    if (instance) instance->ClearDescription();
}
