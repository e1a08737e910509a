#pragma once

#include <vector>

#include "engine/core/Template.h"
#include "production/PrefabRope.h"

// The templates of the production line: what the rope factory creates objects from.
class LineTemplates
{
public:
    // Ring radius of a reel's body around the centre; the reel's pivot is the centre.
    static constexpr float RingRadius = 1.2f;
    // Rope types the line has templates for: one to twelve strands.
    static constexpr int RopeTypes = 12;

    static Template InputReel();
    static Template Roll();
    static Template TwistedRope();
    // Index i holds the segment and roll part templates of rope type i.
    static std::vector<PrefabRope> RopePrefabs();
};
