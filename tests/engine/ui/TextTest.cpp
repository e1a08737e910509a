/*
 * Checks the font size that Text::FittedFontSize gives a line against a table of widths and boxes,
 * and pins the smallest readable size.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"

TEST(TextTest, ALineTooWideOrTooTallForItsRectangleShrinksToFitItButNotBelowTheSmallestReadableSize)
{
    const float smallest = Text::SmallestFontSize;
    const struct
    {
        const char* what;
        float fontSize;
        float width;
        glm::vec2 box;
        float drawn;
    } cases[] = {
        {"a line that fits keeps its size", 34.0f, 120.0f, {150.0f, 44.0f}, 34.0f},
        {"one exactly as wide keeps it too", 34.0f, 150.0f, {150.0f, 44.0f}, 34.0f},
        {"a wider one shrinks to the width", 34.0f, 200.0f, {150.0f, 44.0f}, 34.0f * 150.0f / 200.0f},
        {"a taller one to the height", 34.0f, 100.0f, {150.0f, 30.0f}, 30.0f},
        {"whichever needs more", 40.0f, 200.0f, {150.0f, 35.0f}, 30.0f},
        {"far too wide, the smallest readable size", 34.0f, 600.0f, {150.0f, 44.0f}, smallest},
        {"a line set smaller than that keeps its own size", 16.0f, 600.0f, {150.0f, 44.0f}, 16.0f},
        {"an empty line keeps its size", 34.0f, 0.0f, {150.0f, 44.0f}, 34.0f},
        {"never larger than it was set", 20.0f, 10.0f, {500.0f, 500.0f}, 20.0f},
    };
    // A line counts as tall as its font size: 40 set at 200 wide in a 150 x 35 box could be 35 by
    // the height but 30 by the width, and the smaller is drawn.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Text::FittedFontSize(c.fontSize, c.width, c.box), c.drawn) << c.what;
    // 9 x 540 / 360 / 0.63 puts the constant near 21.43.
    EXPECT_NEAR(smallest * 0.63f * 360.0f / 540.0f, 9.0f, 1e-4f)
        << "capitals nine pixels tall in a 360 x 640 window";
}
