#pragma once

#include "engine/core/Template.h"

// The templates of the effects factory.
class EffectTemplates
{
public:
    static Template WorldText();
    static Template ScreenText();
    // A burst of two particle systems (merges and knitting use the same look).
    static Template Burst(const char* name);
    static Template UpgradeRing();
};
