#pragma once
#include <map>
#include <string>

#include "battle/UnitDescription.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class UIImage;
class UIText;
}  // namespace engine
class Relic;
class TileModifier;
class Unit;

// The description line under the battlefield: what the selected unit, slot, relic or tile does.
class DescriptionText : public engine::Component {
public:
    static DescriptionText* instance;
    static constexpr const char* SEPARATOR = " : ";

    UnitDescription::units activeUnitType = UnitDescription::units::VOID;
    engine::Ref<engine::UIText> text;     // main line
    engine::Ref<engine::UIText> subText;  // second line
    engine::Ref<engine::UIImage> panel;   // the box behind the lines; shown only while there is something to say
    std::map<UnitDescription::units, std::string> descriptionRef;
    // Type sizes of the lines: the main line shrinks down to its minimum to stay on one line, and past that
    // wraps onto two.
    float mainFontSize = 34;
    float minMainFontSize = 32;  // the smallest text a player must read
    float subFontSize = 32;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // The type's line; with a unit, its status effects below it. Clears the relic bar's selection.
    void ShowUnitDescription(UnitDescription::units type, Unit* unit = nullptr);
    // The relic's name and text, and the unit types it is for. The relic selection stays.
    void ShowRelicDescription(const Relic* relic);
    void ShowTileModifierDescription(TileModifier* modifier);
    // Both lines empty; clears the relic bar's selection.
    void ClearDescription();

    std::string GetText() const;
    std::string GetSubText() const;

    // The same through the scene's instance, doing nothing when the scene has none.
    static void Show(UnitDescription::units type, Unit* unit = nullptr);
    static void Clear();

    // "[A/B upgrade]" for a relic shown for the types named A and B (all of them, locked or not).
    static std::string RelicSubLine(const Relic& relic);

private:
    void BuildDescriptionRef();
    void SetLines(const std::string& main, const std::string& sub);
    void LayOut();
    float panelAlpha_ = 0;
};
