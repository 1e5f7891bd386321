#include "battle/Tile.h"

#include "battle/TileModifier.h"
#include "platform/GameObject.h"

TileModifier* Tile::GetModifier() const {
    // The modifier sits on a child object; a tile has at most one.
    for (auto* child : gameObject()->transform().children()) {
        if (child->IsDestroyed()) continue;
        if (auto* m = child->GetComponent<TileModifier>()) return m;
    }
    return gameObject()->GetComponent<TileModifier>();
}
