/*
 * Scales a line's height to its box: size 40, 400 wide in 300, becomes 30.
 */
#include "engine/ui/Text.h"

#include <algorithm>

float Text::FittedFontSize(float fontSize, float width, glm::vec2 box)
{
    float fitted = std::min(fontSize, box.y);
    if (width > 0.0f)
        fitted = std::min(fitted, fontSize * box.x / width);
    return std::max(fitted, std::min(fontSize, SmallestFontSize));
}
