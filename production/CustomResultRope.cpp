/*
 * Builds a twisted rope by asking the factory for one segment after another, stacked upward from
 * the rope's own position.
 */
#include "production/CustomResultRope.h"

#include "engine/core/GameObject.h"
#include "production/FactoryRope.h"

void CustomResultRope::Initialize(int ropeType, const std::vector<std::shared_ptr<Material>>& materials, int length)
{
    // The factory would turn a negative type into its first template, so it must be stopped here.
    if (ropeType < 0)
        return;
    for (int i = 0; i < length; ++i)
    {
        // A length of 5 gives heights 0, 0.5, 1, 1.5 and 2.
        const glm::vec3 offset(0.0f, SegmentSpacing * static_cast<float>(i), 0.0f);
        Parts.push_back(FactoryRope::Instance->ResultRopePart(ropeType, materials, GetTransform(), offset));
    }
}
