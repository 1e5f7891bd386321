#pragma once
#include "platform/Math.h"
#include "platform/Resources.h"
#include "platform/render/FrameContext.h"
#include "platform/render/TextureCache.h"

namespace engine::render {

// One picture placed on the output: an unrotated rectangle, turned about `center` (relative to the rectangle's
// top-left) by `angle` degrees clockwise on screen, mirrored inside the rectangle by the flips.
struct PictureQuad {
    Rect dst;
    Vector2 center;
    double angle = 0;
    bool flipX = false, flipY = false;
    Color color = Color::White();
    float outlinePx = 0;      // silhouette outline distance in output pixels
    bool glitch = false;      // interference bands
    float glitchSpeed = 1;
    float glitchTime = 0;
    float fill = 1;           // 0..1 of the width shown from the left
};

// The outline colour: a light paper tone that reads on the dark board and on interface panels.
inline constexpr Color kOutlineColor{0xf4 / 255.0f, 0xef / 255.0f, 0xe1 / 255.0f, 1};

// Outline distance in reference pixels for a material "_OutlineWidth" (1 ≈ 3 px, 4 ≈ 6 px).
float OutlineReferencePixels(float width);

// Adds a picture placed by `q` (`what` tells which picture) to the frame's digest.
void AddToDigest(FrameDigest& d, const void* what, const PictureQuad& q);

// Draws the picture, or the magenta/black placeholder when it is missing or unreadable.
// Returns false when it drew the placeholder.
bool DrawPicture(SDL_Renderer* r, TextureCache& textures, const Sprite& sprite, const PictureQuad& q);

// Draws an already prepared texture (text blocks, generated textures) with a tint; `cache` may bake the tint.
void DrawTexture(SDL_Renderer* r, TextureCache* cache, const Texture& tex, const Rect& src, const PictureQuad& q);

}  // namespace engine::render
