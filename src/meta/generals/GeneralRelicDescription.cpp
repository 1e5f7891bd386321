/*
 * Fills or hides one relic row, masking the texts while the general is locked.
 */
#include "meta/generals/GeneralRelicDescription.h"

#include "effects/Relic.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

void GeneralRelicDescription::SetRelic(const Relic* relic, bool isUnlocked) {
    // Switches the row back on too, since the next general may fill it.
    gameObject()->SetActive(relic != nullptr);
    if (!relic) return;
    if (icon) icon->SetSprite(relic->spritePath);
    if (relicText) relicText->text = isUnlocked ? relic->name + " : " + relic->description : "??? : ???";
    if (relicSubtext) relicSubtext->text = isUnlocked ? relic->GetSubdescription() : "[???]";
}
