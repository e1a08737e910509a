#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/ui/Widget.h"

// A text label drawn inside the widget's rectangle. Its colour's alpha fades it. Labels let
// pointers through unless told otherwise.
class Text : public Widget
{
public:
    enum class eAlignment
    {
        LEFT,
        CENTER,
        RIGHT,
    };

    Text() { RaycastTarget = false; }

    std::string Value;
    Color TextColor{1.0f};
    // Height of a line in canvas pixels.
    float FontSize = 32.0f;
    eAlignment Alignment = eAlignment::CENTER;
    // A world label's backing, drawn behind its text when not transparent, so that labels
    // in front cover those behind them instead of mixing with them.
    Color Plate{0.0f, 0.0f, 0.0f, 0.0f};
};
