/*
 * Turns shape functions into RGBA pictures by sampling them once per pixel. Draw looks the name up
 * and passes the shape to DrawShape; Smooth is there for shapes to soften their edges with.
 */
#include "engine/render/SpriteArt.h"

#include <algorithm>

#include "engine/platform/Log.h"

float SpriteArt::Smooth(float distanceInside)
{
    // At 64 pixels over 2 units a pixel is 1/32 wide: distance 0 gives 0.5, 1/64 inside gives 1
    // and 1/64 outside gives 0.
    return std::clamp(distanceInside * 32.0f + 0.5f, 0.0f, 1.0f);
}

std::vector<std::uint8_t> SpriteArt::DrawShape(const Shape& shape, int size)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4));
    for (int py = 0; py < size; ++py)
    {
        for (int px = 0; px < size; ++px)
        {
            // Samples at the pixel's centre: for size 64, px 0 gives -0.984375 and px 63 gives
            // 0.984375.
            const float x = (static_cast<float>(px) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float y = (static_cast<float>(py) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const auto [coverage, brightness] = shape(x, y);
            const auto value = static_cast<std::uint8_t>(std::clamp(brightness, 0.0f, 1.0f) * 255.0f);
            std::uint8_t* pixel = &pixels[static_cast<std::size_t>((py * size + px) * 4)];
            pixel[0] = pixel[1] = pixel[2] = value;
            // Coverage is not clamped as brightness is, so a shape must keep it within 0 to 1.
            pixel[3] = static_cast<std::uint8_t>(coverage * 255.0f);
        }
    }
    return pixels;
}

std::vector<std::uint8_t> SpriteArt::Draw(const std::string& name, int size) const
{
    if (const Shape* shape = shapes.Find(name))
        return DrawShape(*shape, size);
    Log::Error("No sprite is registered as " + Log::Quoted(name) + "; it is drawn as a plain square");
    return {};
}
