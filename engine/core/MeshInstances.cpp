/*
 * Keeps the copies of all groups in one flat vector, with groupSizes telling where each group
 * ends. The sizes must add up to the number of copies, so the two vectors change together.
 */
#include "engine/core/MeshInstances.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/LineRenderer.h"

void MeshInstances::AddGroup(const GameObject& source)
{
    // World space to this object's space, taken once for the whole group.
    const glm::mat4 toLocal = glm::inverse(GetTransform().LocalToWorldMatrix());
    std::size_t added = 0;
    for (const MeshRenderer* renderer : source.GetComponentsInChildren<MeshRenderer>())
    {
        if (renderer->MeshName.empty() || dynamic_cast<const LineRenderer*>(renderer) != nullptr)
            continue;
        Copy& copy = copies.emplace_back();
        copy.MeshName = renderer->MeshName;
        copy.Local = toLocal * renderer->GetTransform().LocalToWorldMatrix();
        for (int slot = 0; slot < MeshRenderer::MaxStrands; ++slot)
            copy.Colors[static_cast<std::size_t>(slot)] = renderer->StrandColor(slot);
        copy.Strands = renderer->Strands();
        copy.IsClosed = renderer->IsClosed;
        ++added;
    }
    // Pushed even when nothing was copied, so each AddGroup is undone by exactly one
    // DropOldestGroup.
    groupSizes.push_back(added);
}

void MeshInstances::DropOldestGroup()
{
    if (groupSizes.empty())
        return;
    // With sizes 3 and 2, the first three copies go and the group of two moves to the front.
    copies.erase(copies.begin(), copies.begin() + static_cast<std::ptrdiff_t>(groupSizes.front()));
    groupSizes.erase(groupSizes.begin());
}

void MeshInstances::Clear()
{
    copies.clear();
    groupSizes.clear();
}
