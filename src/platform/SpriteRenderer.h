#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

namespace engine {

// A material instance: a definition (tint, effect) plus float parameters such as "_OutlineWidth" or "_Speed".
struct Material {
    MaterialDefPtr def;
    std::map<std::string, float> floats;
    void SetFloat(const std::string& name, float v) { floats[name] = v; }
    float GetFloat(const std::string& name, float def0 = 0.0f) const;
    static Material FromPath(const std::string& path);
};

// Draws a picture at its object's transform, in world space.
class SpriteRenderer : public Component {
public:
    SpritePtr sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    Material material;                     // the sprite's own material ("_OutlineWidth" lives here)
    std::vector<Material> extraMaterials;  // appended materials, e.g. the enemy marking
    // Set by the animator each frame: the current clip frame's offset, rotation, scale and opacity.
    float animDx = 0, animDy = 0, animRot = 0, animSx = 1, animSy = 1, animAlpha = 1;
    // When positive, the picture is drawn at this world size instead of its natural size.
    Vector2 drawSize{0, 0};

    void SetSprite(const std::string& path);
    bool HasMaterialEffect(const std::string& effect) const;
    void SetOutlineWidth(float w) { material.SetFloat("_OutlineWidth", w); }
    float OutlineWidth() const { return material.GetFloat("_OutlineWidth"); }
};

}  // namespace engine
