#pragma once

#include "effects/ScalePulse.h"

// Pops an object in each time it is shown: from DefaultScale up to ScaleTo, then rests there.
class ScaleUp : public ScalePulse
{
public:
    ScaleUp() : ScalePulse(0.0f, 1.0f, 10.0f) {}

protected:
    Routine IScale() override;
};
