#pragma once
#include "platform/Component.h"

class TileModifier;

// The ground tile of one playfield cell. A tile carries at most one modifier, on a child object.
class Tile : public engine::Component {
public:
    bool HasModifier() const { return GetModifier() != nullptr; }
    TileModifier* GetModifier() const;
};
