#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/NameRegistry.h"

// The pictures of the sprites widgets show, each drawn in code from a shape that the game
// registers under the sprite's name at start (the engine knows no sprite name): white and
// greys, which the sprite's tint colours. Square, Size pixels a side unless asked otherwise,
// RGBA, top row first.
class SpriteArt
{
public:
    static constexpr int Size = 64;

    // Coverage (0 to 1) and brightness (0 to 1) of the point (x, y) of the sprite's square,
    // [-1, 1] on both axes, y down.
    using Shape = std::function<std::pair<float, float>(float x, float y)>;

    // The coverage at a shape's edge, `distanceInside` its signed distance inside it (negative
    // outside): anti-aliased about one pixel wide at Size (proportionally wider when drawn
    // larger).
    static float Smooth(float distanceInside);
    // The picture of `shape`, `size` pixels a side.
    static std::vector<std::uint8_t> DrawShape(const Shape& shape, int size = Size);

    // Makes `shape` the sprite called `name`, in place of any registered before under it.
    void Register(std::string name, Shape shape) { shapes.Register(std::move(name), std::move(shape)); }
    bool IsRegistered(const std::string& name) const { return shapes.IsRegistered(name); }
    // Every registered name, in order.
    std::vector<std::string> Names() const { return shapes.Names(); }
    // The picture of the sprite of that name; none (an empty list) for a name nobody
    // registered, with an error line.
    std::vector<std::uint8_t> Draw(const std::string& name, int size = Size) const;

private:
    NameRegistry<Shape> shapes;
};
