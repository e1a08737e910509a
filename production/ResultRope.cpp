/*
 * Gives a rope's segment renderers one shared set of materials and switches off those past the
 * wanted length.
 */
#include "production/ResultRope.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/MeshRenderer.h"
#include "production/RopeSystemController.h"

void ResultRope::Initialize(RopeSystemController& system, int length)
{
    MSystem = &system;
    const auto slots = MaterialMapElement::Apply(MaterialMap, system.GetCurrentMaterials());
    for (MeshRenderer* renderer : MRenderers)
        renderer->SharedMaterials = slots;
    // A negative length counts as 0. With 5 renderers and length 3, indexes 3 and 4 are hidden.
    for (std::size_t i = static_cast<std::size_t>(std::max(length, 0)); i < MRenderers.size(); ++i)
        MRenderers[i]->GetGameObject().SetActive(false);
}
