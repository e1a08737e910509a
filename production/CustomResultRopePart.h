#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "production/MaterialMapElement.h"

class Material;
class MeshRenderer;

// One segment of a twisted rope: a mesh with one material slot per strand.
class CustomResultRopePart : public Component
{
public:
    MeshRenderer* MRenderer = nullptr;
    std::vector<MaterialMapElement> MaterialMap;

    // Colours the segment's strands through the material map.
    void Initialize(const std::vector<std::shared_ptr<Material>>& materials);
};
