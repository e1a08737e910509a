#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Material.h"

// Draws a mesh with one shared material per slot. The mesh is named here and made in code
// by the builder the game registered under that name with the renderer (MeshLibrary); the
// strand count of a multi-strand mesh is the number of its material slots.
class MeshRenderer : public Component
{
public:
    // Strand colours a renderer shows at most: a rope of a full ring has twelve strands.
    static constexpr int MaxStrands = 12;
    // What a strand with no material shows.
    static inline const Color UnsetStrandColor{0.7f, 0.7f, 0.7f, 1.0f};

    explicit MeshRenderer(std::string meshName = {}) : MeshName(std::move(meshName)) {}

    std::string MeshName;
    std::vector<std::shared_ptr<Material>> SharedMaterials;
    // The mesh's surfaces close around their back faces (a solid, a coil wound all round),
    // so no back face can be seen and none is drawn: a pile of them costs half to fill.
    bool IsClosed = false;

    // The first slot's material, or nullptr when there are none.
    std::shared_ptr<Material> SharedMaterial() const
    {
        return SharedMaterials.empty() ? nullptr : SharedMaterials.front();
    }
    // Makes `material` the only slot's material.
    void SetSharedMaterial(std::shared_ptr<Material> material) { SharedMaterials = {std::move(material)}; }
    // The colour slot `slot` shows: its material's, or UnsetStrandColor past the materials or
    // for a slot with none.
    Color StrandColor(int slot) const
    {
        const auto index = static_cast<std::size_t>(slot);
        return slot >= 0 && index < SharedMaterials.size() && SharedMaterials[index] ? SharedMaterials[index]->BaseColor
                                                                                      : UnsetStrandColor;
    }
    // The strands the mesh is drawn with: one per material slot, at least one.
    int Strands() const { return SharedMaterials.empty() ? 1 : static_cast<int>(SharedMaterials.size()); }
};
