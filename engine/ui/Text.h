#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"

// A text label drawn inside the widget's rectangle. Its colour's alpha fades it. Labels let
// pointers through unless told otherwise. A line too long (or too tall) for the rectangle is
// drawn smaller until it fits, down to SmallestFontSize, so that it never runs into what
// stands beside it.
class Text : public Widget
{
public:
    enum class eAlignment
    {
        LEFT,
        CENTER,
        RIGHT,
    };

    // The smallest line height a label is shrunk to, in canvas pixels: capitals and digits
    // of the font nine pixels tall in a small phone's 360 x 640 window, which shows the
    // canvas at two thirds (a capital is about 0.63 of the line height). A label set smaller
    // keeps its own size.
    static constexpr float SmallestFontSize = 9.0f * Canvas::ReferenceSize.x / 360.0f / 0.63f;

    Text() { RaycastTarget = false; }

    // The line height a text `width` wide at `fontSize` is drawn at in a rectangle of `box`,
    // all in canvas pixels: `fontSize`, or less where the line needs less to fit the
    // rectangle's width and height, but not below SmallestFontSize.
    static float FittedFontSize(float fontSize, float width, glm::vec2 box);

    std::string Value;
    Color TextColor{1.0f};
    // Height of a line in canvas pixels.
    float FontSize = 32.0f;
    eAlignment Alignment = eAlignment::CENTER;
    // A world label's backing, drawn behind its text when not transparent, so that labels
    // in front cover those behind them instead of mixing with them.
    Color Plate{0.0f, 0.0f, 0.0f, 0.0f};
};
