#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

class CustomResultRopePart;
class Material;

// One point of a knitted item: the rope piece shown there once it is knitted.
class KnitPoint : public Component
{
public:
    CustomResultRopePart* MResultRope = nullptr;

    void SetMaterials(const std::vector<std::shared_ptr<Material>>& materials);
};
