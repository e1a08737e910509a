#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Material.h"

// Draws a mesh with one shared material per slot. Meshes are made in code by the renderer
// and named here ("Reel", "RopeSegment", ...); the strand count of a multi-strand mesh is
// the number of its material slots.
class MeshRenderer : public Component
{
public:
    explicit MeshRenderer(std::string meshName = {}) : MeshName(std::move(meshName)) {}

    std::string MeshName;
    std::vector<std::shared_ptr<Material>> SharedMaterials;

    // The first slot's material, or nullptr when there are none.
    std::shared_ptr<Material> SharedMaterial() const
    {
        return SharedMaterials.empty() ? nullptr : SharedMaterials.front();
    }
    // Makes `material` the only slot's material.
    void SetSharedMaterial(std::shared_ptr<Material> material) { SharedMaterials = {std::move(material)}; }
};
