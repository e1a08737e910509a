#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "production/MaterialMapElement.h"

class MeshRenderer;
class RopeSystemController;

// The older rope visual: a fixed set of segment renderers, of which the first `length` are
// shown. The production line draws its ropes with CustomResultRope instead.
class ResultRope : public Component
{
public:
    std::vector<MeshRenderer*> MRenderers;
    RopeSystemController* MSystem = nullptr;
    std::vector<MaterialMapElement> MaterialMap;

    void Initialize(RopeSystemController& system, int length);
};
