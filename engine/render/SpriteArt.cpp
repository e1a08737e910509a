#include "engine/render/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
// Coverage 0..1 and brightness 0..1 of a point in [-1, 1]^2 (y down).
using Shape = std::function<std::pair<float, float>(float x, float y)>;

float Smooth(float distanceInside)
{
    // Anti-aliased edge about one pixel wide.
    return std::clamp(distanceInside * 32.0f + 0.5f, 0.0f, 1.0f);
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

Shape For(const std::string& name)
{
    if (name == "Coin")
        return [](float x, float y) {
            const float r = std::sqrt(x * x + y * y);
            return std::pair{Smooth(0.95f - r), r > 0.72f ? 0.7f : (x + y < -0.4f ? 1.0f : 0.9f)};
        };
    if (name == "Arrow")
        return [](float x, float y) {
            // Pointing down: wide at the top, the tip at the bottom.
            const float halfWidth = (0.9f - y) * 0.55f;
            return std::pair{Smooth(std::min({halfWidth - std::abs(x), y + 0.6f, 0.9f - y})), 1.0f};
        };
    if (name == "Gear")
        return [](float x, float y) {
            const float r = std::sqrt(x * x + y * y);
            const float teeth = 0.72f + 0.18f * (std::cos(std::atan2(y, x) * 8.0f) > 0.0f ? 1.0f : 0.0f);
            return std::pair{Smooth(std::min(teeth - r, r - 0.28f)), 1.0f};
        };
    if (name == "AdBadge")
        return [](float x, float y) {
            const float box = 0.9f - std::max(std::abs(x), std::abs(y));
            const bool play = x > -0.3f && x < 0.45f && std::abs(y) < (0.45f - x) * 0.6f;
            return std::pair{Smooth(box), play ? 1.0f : 0.75f};
        };
    if (name == "Lock")
        return [](float x, float y) {
            const float body = std::min(0.55f - std::abs(x), std::min(0.75f - y, y - 0.0f));
            const float r = std::sqrt(x * x + (y + 0.05f) * (y + 0.05f));
            const float shackle = std::min(0.14f - std::abs(r - 0.38f), -y - 0.0f);
            return std::pair{Smooth(std::max(body, shackle)), 1.0f};
        };
    if (name == "IconAddRope")
        return [](float x, float y) {
            const float bar = std::max(std::min(0.22f - std::abs(x), 0.8f - std::abs(y)),
                                       std::min(0.22f - std::abs(y), 0.8f - std::abs(x)));
            return std::pair{Smooth(bar), 1.0f};
        };
    if (name == "IconMerge")
        return [](float x, float y) {
            // Three reels seen from above.
            auto disc = [x, y](float cx, float cy) { return 0.34f - std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)); };
            return std::pair{Smooth(std::max({disc(-0.48f, 0.38f), disc(0.48f, 0.38f), disc(0.0f, -0.45f)})), 1.0f};
        };
    if (name == "IconIncome")
        return [](float x, float y) {
            // An arrow pointing up.
            const float head = std::min({(y + 0.9f) * 0.7f - std::abs(x), 0.05f - y + 0.0f * x, y + 0.9f});
            const float stem = std::min({0.2f - std::abs(x), 0.85f - y, y + 0.1f});
            return std::pair{Smooth(std::max(head, stem)), 1.0f};
        };
    if (name == "Knitting")
        return [](float x, float y) {
            // A ball of yarn: a disc wound with diagonal strands.
            const float r = std::sqrt(x * x + y * y);
            return std::pair{Smooth(0.85f - r), std::cos((x + y) * 9.0f) > 0.0f ? 1.0f : 0.6f};
        };
    if (name == "BonusAutoClick" || name == "AutoClick")
        return [](float x, float y) {
            // A tap: a fingertip with two rings spreading from it.
            const float r = std::sqrt(x * x + y * y);
            const float tip = 0.28f - r;
            const float rings = std::max(0.07f - std::abs(r - 0.55f), 0.06f - std::abs(r - 0.85f));
            return std::pair{Smooth(std::max(tip, rings)), 1.0f};
        };
    if (name == "BonusSpeedUp")
        return [](float x, float y) {
            // Two chevrons pointing right.
            auto chevron = [y](float x0) { return 0.16f - std::abs(x0 + 0.35f - (0.75f - std::abs(y)) * 0.6f); };
            const float rows = 0.75f - std::abs(y);
            return std::pair{Smooth(std::min(std::max(chevron(x + 0.32f), chevron(x - 0.32f)), rows)), 1.0f};
        };
    if (name == "BonusSpecialRope")
        return [](float x, float y) {
            // A five-pointed star, point up: within each tenth of the turn the edge runs
            // straight from an outer point to an inner one.
            constexpr float Pi = 3.14159265f;
            constexpr float Outer = 0.95f;
            constexpr float Inner = 0.4f;
            const float r = std::sqrt(x * x + y * y);
            float angle = std::fmod(std::atan2(x, -y) + 2.0f * Pi, 2.0f * Pi / 5.0f);
            if (angle > Pi / 5.0f)
                angle = 2.0f * Pi / 5.0f - angle;
            const float px = r * std::cos(angle);
            const float py = r * std::sin(angle);
            const float bx = Inner * std::cos(Pi / 5.0f) - Outer;
            const float by = Inner * std::sin(Pi / 5.0f);
            // Positive on the centre's side of the edge from (Outer, 0) to the inner point.
            const float side = ((px - Outer) * by - py * bx) / std::sqrt(bx * bx + by * by);
            return std::pair{Smooth(-side), 1.0f};
        };
    if (name == "BonusNewColor")
        return [](float x, float y) {
            // Three overlapping reels of rope, each a shade of its own.
            auto disc = [x, y](float cx, float cy) { return 0.42f - std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)); };
            const float top = disc(0.0f, -0.32f);
            const float left = disc(-0.36f, 0.3f);
            const float right = disc(0.36f, 0.3f);
            const float brightness = top > 0.0f ? 1.0f : (left > 0.0f ? 0.7f : 0.85f);
            return std::pair{Smooth(std::max({top, left, right})), brightness};
        };
    if (name == "MyRopes")
        return [](float x, float y) {
            // The collection: four reels seen from above, two by two.
            const float cx = x < 0.0f ? -0.45f : 0.45f;
            const float cy = y < 0.0f ? -0.45f : 0.45f;
            const float r = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
            return std::pair{Smooth(std::min(0.38f - r, r - 0.1f)), std::cos(r * 40.0f) > 0.0f ? 1.0f : 0.7f};
        };
    if (name == "NewMap")
        return [](float x, float y) {
            // A map pin: a round head with a hole, narrowing to its point at the bottom.
            const float r = std::sqrt(x * x + (y + 0.3f) * (y + 0.3f));
            const float head = 0.5f - r;
            const float tail = y > -0.3f ? std::min(0.9f - y, 0.45f * (0.9f - y) / 1.2f - std::abs(x)) : -1.0f;
            return std::pair{Smooth(std::min(std::max(head, tail), r - 0.18f)), 1.0f};
        };
    if (name == "SoftDot")
        return [](float x, float y) {
            // A particle: full in the middle, fading smoothly to nothing at the rim.
            const float r = std::min(std::sqrt(x * x + y * y), 1.0f);
            const float fade = 1.0f - r * r;
            return std::pair{fade * fade, 1.0f};
        };
    if (name == "Home")
        return [](float x, float y) {
            // A house: a roof over a body with a door.
            const float roof = std::min(y + 0.85f - std::abs(x) * 0.95f, -0.05f - y + 0.2f);
            const float body = std::min(0.6f - std::abs(x), std::min(y + 0.15f, 0.85f - y));
            const float door = std::min(0.16f - std::abs(x), y - 0.35f);
            return std::pair{Smooth(std::max(roof, body) * (door > 0.0f ? -1.0f : 1.0f)), 1.0f};
        };
    if (name == "Undo")
        return [](float x, float y) {
            // An arrow bending back: three quarters of a ring and a head at its open end.
            constexpr float Pi = 3.14159265f;
            const float r = std::sqrt(x * x + y * y);
            const float angle = std::atan2(y, x);
            const float ring = std::min(0.15f - std::abs(r - 0.55f), angle > -Pi * 0.5f && angle < 0.0f ? -1.0f : 1.0f);
            // The head points left at the ring's top-left end, around (-0.55, -0.05).
            const float hx = x + 0.55f;
            const float hy = y + 0.1f;
            const float head = std::min({0.32f - std::abs(hx) - hy * 0.0f, hy + 0.0f, 0.3f - hy - std::abs(hx) * 0.9f});
            return std::pair{Smooth(std::max(ring, head)), 1.0f};
        };
    if (EndsWith(name, "Icon"))
        return [](float x, float y) {
            // A reel seen from above: rings of wound rope.
            const float r = std::sqrt(x * x + y * y);
            const float rings = 0.75f + 0.25f * std::cos(r * 28.0f);
            return std::pair{Smooth(0.95f - r), r < 0.22f ? 0.55f : rings};
        };
    return [](float x, float y) {
        const float corner = 0.3f;
        const float dx = std::max(std::abs(x) - (0.95f - corner), 0.0f);
        const float dy = std::max(std::abs(y) - (0.95f - corner), 0.0f);
        return std::pair{Smooth(corner - std::sqrt(dx * dx + dy * dy)), 1.0f};
    };
}
} // namespace

std::vector<std::uint8_t> SpriteArt::Draw(const std::string& spriteName)
{
    const Shape shape = For(spriteName);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Size * Size * 4));
    for (int py = 0; py < Size; ++py)
    {
        for (int px = 0; px < Size; ++px)
        {
            const float x = (static_cast<float>(px) + 0.5f) / Size * 2.0f - 1.0f;
            const float y = (static_cast<float>(py) + 0.5f) / Size * 2.0f - 1.0f;
            const auto [coverage, brightness] = shape(x, y);
            const auto value = static_cast<std::uint8_t>(std::clamp(brightness, 0.0f, 1.0f) * 255.0f);
            std::uint8_t* pixel = &pixels[static_cast<std::size_t>((py * Size + px) * 4)];
            pixel[0] = pixel[1] = pixel[2] = value;
            pixel[3] = static_cast<std::uint8_t>(coverage * 255.0f);
        }
    }
    return pixels;
}
