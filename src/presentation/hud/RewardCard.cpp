/*
 * Builds a reward card once and refills it for each reward it has to show. Build creates the parts
 * and leaves the card on its instruction text; SetReward then looks up the records behind the
 * reward, writes the picture and texts, and rebuilds the icon row. Parts that only some kinds use
 * are hidden first and switched on where needed, so nothing carries over from the previous reward.
 * Two stored alphas, one for the background and one for the whole card, are combined in
 * ApplyAlpha.
 */
#include "presentation/hud/RewardCard.h"

#include <map>

#include "effects/Relic.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/hud/UiKit.h"

namespace {
using Units = UnitDescription::units;
using engine::Vector2;

// Built on the first call and shared afterwards. A new pickup needs an entry here and in both text
// tables below; without one, Lookup yields an empty string, which becomes the void icon or a blank
// text.
const std::map<std::string, std::string>& PickupIcons() {
    static const std::map<std::string, std::string> icons{
        {Reward::SQUAD_SIZE_UPGRADE, "UI/squad-size-icon"}, {Reward::HEAL, "UI/heart-icon"}, {Reward::MONEY, "UI/money-icon"}};
    return icons;
}
const std::map<std::string, std::string>& PickupCardTexts() {
    static const std::map<std::string, std::string> texts{{Reward::SQUAD_SIZE_UPGRADE, "Increase your squad size by 1"},
                                                          {Reward::HEAL, "Heals 3 general HP"},
                                                          {Reward::MONEY, "Earn 10 credits"}};
    return texts;
}
const std::map<std::string, std::string>& PickupExplanations() {
    static const std::map<std::string, std::string> texts{
        {Reward::SQUAD_SIZE_UPGRADE, "Allows placing more units on the battlefield"},
        {Reward::HEAL, "Helps your general stay alive"},
        {Reward::MONEY, "Allows buying items"}};
    return texts;
}
constexpr const char* VOID_ICON = "UI/void-icon";

// Returns a copy, and an empty string for an unknown key, so callers need no separate check for
// presence.
std::string Lookup(const std::map<std::string, std::string>& table, const std::string& key) {
    auto it = table.find(key);
    return it == table.end() ? std::string() : it->second;
}

// Reads a unit number from the reward and resolves it to its record. The result can be null, and
// the callers test for that.
const UnitDescription* Unit(const Reward& r, const char* field) {
    return UnitDescription::FindUnitDescription(static_cast<Units>(r.GetInt(field)));
}

// The card's background by kind.
std::string Face(const std::string& kind) {
    // A kind not listed here gets the same plain face that Build starts with.
    if (kind == Reward::NEW_UNIT) return "UI/kit/reward-card-unit";
    if (kind == Reward::UPGRADE_UNIT) return "UI/kit/reward-card-upgrade";
    if (kind == Reward::NEW_RELIC) return "UI/kit/reward-card-relic";
    if (kind == Reward::PICKUP) return "UI/kit/reward-card-resource";
    return "UI/kit/reward-card";
}
}  // namespace

// Creates the parts in one go and stores a reference to each one that later calls change. The
// parts are children of the background's object, which also holds the button and this component,
// so ApplyAlpha can reach them from there.
RewardCard* RewardCard::Build(engine::Transform* parent, const std::string& name, Vector2 pos) {
    engine::UIImage* back = uikit::MakeImage(parent, name, "UI/kit/reward-card", pos, SIZE, uikit::KIT_SLICE);
    // The background is what takes the taps; the pictures laid over it turn their own raycast
    // target off so they don't get in the way.
    back->raycastTarget = true;
    engine::GameObject* obj = back->gameObject();
    auto* b = obj->AddComponent<engine::UIButton>();
    b->size = SIZE;
    auto* card = obj->AddComponent<RewardCard>();
    card->background = back;
    card->button = b;
    engine::Transform* t = &obj->transform();
    card->type = uikit::MakeText(t, "Type", "", {0, 255}, {400, 50}, 32);
    card->type->color = uikit::PAPER;
    card->sprite = uikit::MakeImage(t, "Picture", VOID_ICON, {0, 130}, {180, 180});
    card->sprite->preserveAspect = true;
    card->sprite->raycastTarget = false;
    card->title = uikit::MakeText(t, "Title", "", {0, 10}, {410, 56}, 40);
    card->title->outlineColor = uikit::INK;
    // Hangs from just under the picture panel, so a four-line text never climbs onto it.
    card->description = uikit::MakeText(t, "Description", "", {0, -148}, {400, 150}, 32);
    card->description->valign = engine::UIText::VAlign::Top;
    card->description->bold = false;
    card->description->color = uikit::INK;

    // The old unit's portrait with an arrow beside it. It is one object so that a single SetActive
    // shows or hides the frame, picture and arrow together.
    engine::GameObject* wrapper = uikit::MakeObject("Upgrade", t, {-140, 150});
    uikit::MakeImage(&wrapper->transform(), "Frame", "UI/kit/portrait-frame", {0, 0}, {110, 110})->raycastTarget = false;
    card->upgradeSprite = uikit::MakeImage(&wrapper->transform(), "From", VOID_ICON, {0, 0}, {84, 84});
    card->upgradeSprite->preserveAspect = true;
    card->upgradeSprite->raycastTarget = false;
    uikit::MakeText(&wrapper->transform(), "Arrow", ">", {75, 0}, {40, 50}, 40)->outlineColor = uikit::INK;
    card->upgradeWrapper = wrapper;

    engine::UIImage* cost = uikit::MakeImage(t, "SquadCost", "UI/kit/squad-cost", {160, 160}, {90, 90});
    cost->raycastTarget = false;
    card->squadCostText = uikit::MakeText(&cost->transform(), "Cost", "", {0, 0}, {80, 60}, 36);
    card->squadCostText->outlineColor = uikit::INK;
    // Keeps the object rather than the image, because hiding it takes the number along as its
    // child.
    card->squadCost = cost->gameObject();

    card->iconList = uikit::MakeObject("Icons", t, {0, -262});
    // Puts the card into a defined state: the upgrade portrait and squad cost are hidden, and the
    // texts are filled.
    card->ShowInstructions();
    return card;
}

void RewardCard::ClearIcons() {
    if (!iconList) return;
    // Taken off the row at once: the objects themselves go at the end of the frame.
    std::vector<engine::GameObject*> children = iconList->transform().children();
    // Walks a copy, since SetParent changes the row's own child list during the loop. Detaching
    // matters because IconCount counts children: icons left on the row until the end of the frame
    // would push the new ones off centre.
    for (auto* c : children) {
        c->SetActive(false);
        c->transform().SetParent(nullptr);
        engine::Destroy(c);
    }
}

int RewardCard::IconCount() const { return iconList ? static_cast<int>(iconList->transform().children().size()) : 0; }

// Appends one icon with an optional label, then places the whole row again. A null `textColour`
// keeps the label's default colour.
void RewardCard::AddIcon(const std::string& spritePath, const std::string& text, const engine::Color* textColour) {
    if (!iconList) return;
    // Icons sit side by side, centred as a row.
    const int index = IconCount();
    engine::GameObject* icon = uikit::MakeObject("Icon", &iconList->transform(), {0, 0});
    engine::UIImage* image = uikit::MakeImage(&icon->transform(), "Image", spritePath, {-22, 0}, {56, 56});
    image->raycastTarget = false;
    // A new icon starts at the card's current fade, so one added to a half-faded card matches the
    // rest.
    image->color.a = fade_;
    if (!text.empty()) {
        engine::UIText* label = uikit::MakeText(&icon->transform(), "Text", text, {28, 0}, {50, 50}, 34);
        label->color.a = fade_;
        label->outlineColor = uikit::INK;
        if (textColour) label->color = *textColour;
    }
    const int count = index + 1;
    constexpr float STEP = 104;
    int i = 0;
    // Each icon moves on every addition, because the centre shifts. Two icons sit at -52 and 52; a
    // third makes it -104, 0 and 104.
    for (auto* child : iconList->transform().children()) {
        child->transform().localPosition = {(static_cast<float>(i) - (count - 1) / 2.0f) * STEP, 0, 0};
        ++i;
    }
}

// Adds armor, health, damage and range in that order and sets the squad cost. An unknown unit adds
// nothing, and an unknown `comparedTo` is treated like none.
void RewardCard::AddUnitStats(Units typeId, const Units* comparedTo) {
    const UnitDescription* unit = UnitDescription::FindUnitDescription(typeId);
    if (!unit) return;
    const UnitDescription* old = comparedTo ? UnitDescription::FindUnitDescription(*comparedTo) : nullptr;
    // Picks the label colour against the old unit: health going from 5 to 7 is green, from 7 to 5
    // red, and unchanged is white. Null means there is nothing to compare with. The pointers refer
    // to static members, so they stay valid after the lambda returns.
    auto colour = [&](int now, int before) -> const engine::Color* {
        if (!old) return nullptr;
        return now > before ? &green : now < before ? &red : &white;
    };
    // Armor 0 shows no icon, 1 shows the bare icon, and from 2 on the number appears beside it.
    if (unit->armor > 0)
        AddIcon("UI/card-icons/armor-card-icon", unit->armor >= 2 ? std::to_string(unit->armor) : "",
                colour(unit->armor, old ? old->armor : 0));
    AddIcon("UI/card-icons/health-card-icon", std::to_string(unit->health), colour(unit->health, old ? old->health : 0));
    AddIcon("UI/card-icons/damage-card-icon", std::to_string(unit->strength),
            colour(unit->strength, old ? old->strength : 0));
    AddIcon("UI/card-icons/range-card-icon", std::to_string(unit->range), colour(unit->range, old ? old->range : 0));
    // A unit that costs one place shows no badge, though its number is still written to the hidden
    // text.
    if (squadCost) squadCost->SetActive(unit->cost > 1);
    if (squadCostText) squadCostText->text = std::to_string(unit->cost);
}

// Works in two passes: first the face and texts, then the icon row. A record that can't be found
// leaves the void icon and empty texts instead of stopping the update.
void RewardCard::SetReward(const Reward& r) {
    reward = r;
    ClearIcons();
    // Both are hidden up front, because only an upgrade shows the first and only a unit costing
    // more than one place the second.
    if (upgradeWrapper) upgradeWrapper->SetActive(false);
    if (squadCost) squadCost->SetActive(false);
    if (background) background->SetSprite(Face(r.type));
    std::string kind, picture = VOID_ICON, name, text;
    if (r.type == Reward::NEW_UNIT) {
        kind = "NEW UNIT";
        if (const UnitDescription* u = Unit(r, "unitType")) {
            picture = u->iconPath;
            name = u->name;
            text = u->description;
        }
    } else if (r.type == Reward::UPGRADE_UNIT) {
        kind = "UPGRADE UNIT";
        const UnitDescription* to = Unit(r, "toUnitType");
        if (to) {
            picture = to->iconPath;
            name = to->name;
            text = to->description;
        }
        // If the old unit has no record the portrait stays hidden, while the new unit's picture
        // and texts still appear.
        if (const UnitDescription* from = Unit(r, "fromUnitType"); from && upgradeWrapper) {
            upgradeWrapper->SetActive(true);
            if (upgradeSprite) upgradeSprite->SetSprite(from->iconPath);
        }
    } else if (r.type == Reward::PICKUP) {
        kind = "RESOURCE";
        // The pickup's key serves as the title and also as the lookup key for the picture and
        // text.
        name = r.GetString("pickup");
        const std::string icon = PickupIcon(name);
        picture = icon;
        text = Lookup(PickupCardTexts(), name);
    } else if (r.type == Reward::NEW_RELIC) {
        kind = "NEW RELIC";
        if (const Relic* relic = Relic::GetRelic(r.GetInt("relicId"))) {
            picture = relic->spritePath;
            name = relic->name;
            text = relic->description;
        }
    }
    if (type) type->text = kind;
    if (title) {
        title->text = name;
        // Long names ("SQUAD_SIZE_UPGRADE") stay inside the card.
        title->fontSize = name.size() > 16 ? 32.0f : 40.0f;
    }
    if (description) description->text = text;
    // A record may exist without a picture path, so the empty case is caught here for all kinds at
    // once.
    if (sprite) sprite->SetSprite(picture.empty() ? VOID_ICON : picture);

    if (r.type == Reward::NEW_UNIT) {
        AddUnitStats(static_cast<Units>(r.GetInt("unitType")), nullptr);
    } else if (r.type == Reward::UPGRADE_UNIT) {
        const auto from = static_cast<Units>(r.GetInt("fromUnitType"));
        AddUnitStats(static_cast<Units>(r.GetInt("toUnitType")), &from);
    } else if (r.type == Reward::NEW_RELIC) {
        // A relic's row shows the units it concerns, without labels, and leaves out those that
        // aren't unlocked.
        if (const Relic* relic = Relic::GetRelic(r.GetInt("relicId")))
            for (UnitType t : relic->units)
                if (const UnitDescription* u = UnitDescription::FindUnitDescription(t); u && u->IsUnlocked())
                    AddIcon(u->iconPath, "");
    }
}

// Returns the card to its neutral state. The stored reward is reset too, so `reward` doesn't keep
// naming the previous offer.
void RewardCard::ShowInstructions() {
    reward = Reward{};
    ClearIcons();
    if (upgradeWrapper) upgradeWrapper->SetActive(false);
    if (squadCost) squadCost->SetActive(false);
    if (type) type->text = "-";
    if (title) title->text = "-";
    if (sprite) sprite->SetSprite(VOID_ICON);
    if (description) description->text = "Click an item to show its description";
}

// Stores the value and recomputes, as SetFade does, so the two can be called in either order with
// the same result.
void RewardCard::SetImageAlpha(float value) {
    imageAlpha_ = value;
    ApplyAlpha();
}

void RewardCard::SetFade(float value) {
    fade_ = value;
    ApplyAlpha();
}

void RewardCard::ApplyAlpha() {
    std::vector<engine::UIElement*> elements;
    gameObject()->GetComponentsInChildren<engine::UIElement>(elements);
    for (engine::UIElement* e : elements) e->color.a = fade_;
    // Must follow the loop, which writes the plain fade: the background needs the product of both
    // alphas. An image alpha of 0.5 at a fade of 0.5 gives 0.25. Taps stop once the fade drops
    // below 0.05, whatever the image alpha is.
    if (background) {
        background->color = {1, 1, 1, imageAlpha_ * fade_};
        background->raycastTarget = fade_ >= 0.05f;
    }
}

std::string RewardCard::PickupIcon(const std::string& pickup) {
    std::string icon = Lookup(PickupIcons(), pickup);
    return icon.empty() ? VOID_ICON : icon;
}

// Gives an empty string for an unknown kind, a pickup without an entry, a relic without a record,
// or an upgrade with either unit missing.
std::string RewardCard::Explain(const Reward& r) {
    if (r.type == Reward::NEW_UNIT) return "Adds a new unit to your army";
    if (r.type == Reward::UPGRADE_UNIT) {
        const UnitDescription* from = Unit(r, "fromUnitType");
        const UnitDescription* to = Unit(r, "toUnitType");
        if (!from || !to) return "";
        return "Upgrades a " + from->name + " of your army into a " + to->name;
    }
    if (r.type == Reward::PICKUP) return Lookup(PickupExplanations(), r.GetString("pickup"));
    if (r.type == Reward::NEW_RELIC) {
        const Relic* relic = Relic::GetRelic(r.GetInt("relicId"));
        return relic ? relic->GetSubdescription() : "";
    }
    return "";
}
