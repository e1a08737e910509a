/*
 * Passes a point's materials on to its rope piece, MResultRope, which must be set beforehand.
 */
#include "knitting/KnitPoint.h"

#include "production/CustomResultRopePart.h"

void KnitPoint::SetMaterials(const std::vector<std::shared_ptr<Material>>& materials)
{
    MResultRope->Initialize(materials);
}
