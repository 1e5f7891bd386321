/*
 * Gives tile hazards their default behaviour and switches the outline of their sprite on and off;
 * without a sprite the outline calls do nothing.
 */
#include "battle/TileModifier.h"

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

void TileModifier::OnTrigger(Unit* /*unit*/) {}

std::string TileModifier::GetDescription() { return "-"; }

void TileModifier::SetOutline() {
    if (auto* sr = gameObject()->GetComponentInChildren<engine::SpriteRenderer>()) sr->SetOutlineWidth(3.0f);
}

void TileModifier::ResetOutline() {
    if (auto* sr = gameObject()->GetComponentInChildren<engine::SpriteRenderer>()) sr->SetOutlineWidth(0.0f);
}
