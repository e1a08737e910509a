/*
 * Keeps a grid of colors in one flat vector, row after row, read and written by pixel coordinates.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"

// A small texture built pixel by pixel; row 0 is the bottom row.
class Texture
{
public:
    enum class eFilter
    {
        POINT,
        BILINEAR,
    };

    Texture(int width, int height) : width(width), height(height), pixels(static_cast<std::size_t>(width * height)) {}

    int Width() const { return width; }
    int Height() const { return height; }
    eFilter Filter = eFilter::BILINEAR;

    // Needs 0 <= x < width and 0 <= y < height; at width 4, (1, 2) is index 2 * 4 + 1 = 9.
    void SetPixel(int x, int y, Color color) { pixels[static_cast<std::size_t>(y * width + x)] = color; }
    Color GetPixel(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }

private:
    int width;
    int height;
    std::vector<Color> pixels;
};
