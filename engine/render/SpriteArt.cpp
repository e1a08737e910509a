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
