#pragma once

#include "effects/ScalePulse.h"

// Makes an object breathe while it is shown: up from DefaultScale to ScaleTo and back down,
// without end.
class ScaleUpDown : public ScalePulse
{
public:
    ScaleUpDown() : ScalePulse(1.0f, 1.15f, 0.15f) {}

protected:
    Routine IScale() override;
};
