#pragma once

#include "engine/core/Template.h"

// The part templates of one rope type.
struct PrefabRope
{
    // One segment of a twisted rope of this type (carries a CustomResultRopePart).
    Template PrfRopePart;
    // One part of a roll wound from rope of this type (carries a CustomRollPart).
    Template PrfRollPart;
};
