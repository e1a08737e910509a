#pragma once

#include <algorithm>
#include <memory>

#include "engine/core/Color.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"

// A sprite (or a plain colour, without one) drawn over the widget's rectangle, optionally
// only in part: FillAmount 0..1 of it, horizontally from the left or radially clockwise from
// the top.
class Image : public Widget
{
public:
    enum class eFillMethod
    {
        NONE,
        HORIZONTAL,
        RADIAL_360,
    };

    std::shared_ptr<const Sprite> SourceSprite;
    Color Tint{1.0f};
    eFillMethod FillMethod = eFillMethod::NONE;

    float FillAmount() const { return fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

private:
    float fillAmount = 1.0f;
};
