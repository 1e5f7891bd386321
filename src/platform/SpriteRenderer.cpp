/*
 * Looks up material parameters and effects, covering both a sprite's own material and its extra
 * ones.
 */
#include "platform/SpriteRenderer.h"

namespace engine {

// A value set on this instance wins over the shared definition's, and def0 is returned only when
// neither has the name.
float Material::GetFloat(const std::string& name, float def0) const {
    if (auto it = floats.find(name); it != floats.end()) return it->second;
    if (def)
        for (auto& [k, v] : def->floats)
            if (k == name) return v;
    return def0;
}

Material Material::FromPath(const std::string& path) {
    Material m;
    m.def = Resources::LoadMaterial(path);
    return m;
}

void SpriteRenderer::SetSprite(const std::string& path) { sprite = Resources::LoadSprite(path); }

bool SpriteRenderer::HasMaterialEffect(const std::string& effect) const {
    if (material.def && material.def->effect == effect) return true;
    for (auto& m : extraMaterials)
        if (m.def && m.def->effect == effect) return true;
    return false;
}

}  // namespace engine
