/*
 * Colours a rope segment by mapping strand materials onto its renderer's slots.
 */
#include "production/CustomResultRopePart.h"

#include "engine/core/MeshRenderer.h"

void CustomResultRopePart::Initialize(const std::vector<std::shared_ptr<Material>>& materials)
{
    MRenderer->SharedMaterials = MaterialMapElement::Apply(MaterialMap, materials);
}
