#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

class CustomResultRopePart;
class Material;

// A twisted rope: a stack of identical segments, bottom first, 0.5 apart along world up.
class CustomResultRope : public Component
{
public:
    static constexpr float SegmentSpacing = 0.5f;

    std::vector<CustomResultRopePart*> Parts;

    // Creates `length` segments of the rope type's template. A negative rope type (a ring
    // with no reels) has no template: the rope then has no segments.
    void Initialize(int ropeType, const std::vector<std::shared_ptr<Material>>& materials, int length);
};
