#include "art/GameSprites.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr float Pi = 3.14159265f;

float Smooth(float distanceInside)
{
    return SpriteArt::Smooth(distanceInside);
}

// A square with rounded corners, nearly the sprite's whole square: the plate of the buttons,
// the panels and the swatches.
std::pair<float, float> RoundedSquare(float x, float y)
{
    const float corner = 0.3f;
    const float dx = std::max(std::abs(x) - (0.95f - corner), 0.0f);
    const float dy = std::max(std::abs(y) - (0.95f - corner), 0.0f);
    return std::pair{Smooth(corner - std::sqrt(dx * dx + dy * dy)), 1.0f};
}

std::pair<float, float> Coin(float x, float y)
{
    const float r = std::sqrt(x * x + y * y);
    return std::pair{Smooth(0.95f - r), r > 0.72f ? 0.7f : (x + y < -0.4f ? 1.0f : 0.9f)};
}

// Pointing down: wide at the top, the tip at the bottom.
std::pair<float, float> Arrow(float x, float y)
{
    const float halfWidth = (0.9f - y) * 0.55f;
    return std::pair{Smooth(std::min({halfWidth - std::abs(x), y + 0.6f, 0.9f - y})), 1.0f};
}

std::pair<float, float> Gear(float x, float y)
{
    const float r = std::sqrt(x * x + y * y);
    const float teeth = 0.72f + 0.18f * (std::cos(std::atan2(y, x) * 8.0f) > 0.0f ? 1.0f : 0.0f);
    return std::pair{Smooth(std::min(teeth - r, r - 0.28f)), 1.0f};
}

// A square with a play mark: a rewarded video.
std::pair<float, float> AdBadge(float x, float y)
{
    const float box = 0.9f - std::max(std::abs(x), std::abs(y));
    const bool play = x > -0.3f && x < 0.45f && std::abs(y) < (0.45f - x) * 0.6f;
    return std::pair{Smooth(box), play ? 1.0f : 0.75f};
}

std::pair<float, float> Lock(float x, float y)
{
    const float body = std::min(0.55f - std::abs(x), std::min(0.75f - y, y - 0.0f));
    const float r = std::sqrt(x * x + (y + 0.05f) * (y + 0.05f));
    const float shackle = std::min(0.14f - std::abs(r - 0.38f), -y - 0.0f);
    return std::pair{Smooth(std::max(body, shackle)), 1.0f};
}

// A plus.
std::pair<float, float> IconAddRope(float x, float y)
{
    const float bar = std::max(std::min(0.22f - std::abs(x), 0.8f - std::abs(y)),
                               std::min(0.22f - std::abs(y), 0.8f - std::abs(x)));
    return std::pair{Smooth(bar), 1.0f};
}

// Three reels seen from above.
std::pair<float, float> IconMerge(float x, float y)
{
    auto disc = [x, y](float cx, float cy) { return 0.34f - std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)); };
    return std::pair{Smooth(std::max({disc(-0.48f, 0.38f), disc(0.48f, 0.38f), disc(0.0f, -0.45f)})), 1.0f};
}

// An arrow pointing up.
std::pair<float, float> IconIncome(float x, float y)
{
    const float head = std::min({(y + 0.9f) * 0.7f - std::abs(x), 0.05f - y + 0.0f * x, y + 0.9f});
    const float stem = std::min({0.2f - std::abs(x), 0.85f - y, y + 0.1f});
    return std::pair{Smooth(std::max(head, stem)), 1.0f};
}

// A ball of yarn: a disc wound with diagonal strands.
std::pair<float, float> Knitting(float x, float y)
{
    const float r = std::sqrt(x * x + y * y);
    return std::pair{Smooth(0.85f - r), std::cos((x + y) * 9.0f) > 0.0f ? 1.0f : 0.6f};
}

// A tap: a fingertip with two rings spreading from it.
std::pair<float, float> AutoClick(float x, float y)
{
    const float r = std::sqrt(x * x + y * y);
    const float tip = 0.28f - r;
    const float rings = std::max(0.07f - std::abs(r - 0.55f), 0.06f - std::abs(r - 0.85f));
    return std::pair{Smooth(std::max(tip, rings)), 1.0f};
}

// Two chevrons pointing right.
std::pair<float, float> SpeedUp(float x, float y)
{
    auto chevron = [y](float x0) { return 0.16f - std::abs(x0 + 0.35f - (0.75f - std::abs(y)) * 0.6f); };
    const float rows = 0.75f - std::abs(y);
    return std::pair{Smooth(std::min(std::max(chevron(x + 0.32f), chevron(x - 0.32f)), rows)), 1.0f};
}

// A five-pointed star, point up: within each tenth of the turn the edge runs straight from an
// outer point to an inner one.
std::pair<float, float> SpecialRope(float x, float y)
{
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
}

// Three overlapping reels of rope, each a shade of its own.
std::pair<float, float> NewColor(float x, float y)
{
    auto disc = [x, y](float cx, float cy) { return 0.42f - std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)); };
    const float top = disc(0.0f, -0.32f);
    const float left = disc(-0.36f, 0.3f);
    const float right = disc(0.36f, 0.3f);
    const float brightness = top > 0.0f ? 1.0f : (left > 0.0f ? 0.7f : 0.85f);
    return std::pair{Smooth(std::max({top, left, right})), brightness};
}

// The collection: four reels seen from above, two by two.
std::pair<float, float> MyRopes(float x, float y)
{
    const float cx = x < 0.0f ? -0.45f : 0.45f;
    const float cy = y < 0.0f ? -0.45f : 0.45f;
    const float r = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
    return std::pair{Smooth(std::min(0.38f - r, r - 0.1f)), std::cos(r * 40.0f) > 0.0f ? 1.0f : 0.7f};
}

// A map pin: a round head with a hole, narrowing to its point at the bottom.
std::pair<float, float> NewMap(float x, float y)
{
    const float r = std::sqrt(x * x + (y + 0.3f) * (y + 0.3f));
    const float head = 0.5f - r;
    const float tail = y > -0.3f ? std::min(0.9f - y, 0.45f * (0.9f - y) / 1.2f - std::abs(x)) : -1.0f;
    return std::pair{Smooth(std::min(std::max(head, tail), r - 0.18f)), 1.0f};
}

// A house: a roof over a body with a door.
std::pair<float, float> Home(float x, float y)
{
    const float roof = std::min(y + 0.85f - std::abs(x) * 0.95f, -0.05f - y + 0.2f);
    const float body = std::min(0.6f - std::abs(x), std::min(y + 0.15f, 0.85f - y));
    const float door = std::min(0.16f - std::abs(x), y - 0.35f);
    return std::pair{Smooth(std::max(roof, body) * (door > 0.0f ? -1.0f : 1.0f)), 1.0f};
}

// An arrow bending back: three quarters of a ring and a head at its open end.
std::pair<float, float> Undo(float x, float y)
{
    const float r = std::sqrt(x * x + y * y);
    const float angle = std::atan2(y, x);
    const float ring = std::min(0.15f - std::abs(r - 0.55f), angle > -Pi * 0.5f && angle < 0.0f ? -1.0f : 1.0f);
    // The head points left at the ring's top-left end, around (-0.55, -0.05).
    const float hx = x + 0.55f;
    const float hy = y + 0.1f;
    const float head = std::min({0.32f - std::abs(hx) - hy * 0.0f, hy + 0.0f, 0.3f - hy - std::abs(hx) * 0.9f});
    return std::pair{Smooth(std::max(ring, head)), 1.0f};
}

// A rope level's reel seen from above, rings of wound rope, in its rope's colour (the tint).
std::pair<float, float> RopeIcon(float x, float y)
{
    const float r = std::sqrt(x * x + y * y);
    const float rings = 0.75f + 0.25f * std::cos(r * 28.0f);
    return std::pair{Smooth(0.95f - r), r < 0.22f ? 0.55f : rings};
}
// A golden spool from the side: a flange above and below, the thread wound between them.
std::pair<float, float> GoldenSpool(float x, float y)
{
    const float flange = std::min(0.85f - std::abs(x), 0.14f - std::abs(std::abs(y) - 0.7f));
    const float thread = std::min(0.58f - std::abs(x), 0.6f - std::abs(y));
    const float shade = 0.8f + 0.2f * std::cos(y * 34.0f) - 0.15f * std::abs(x);
    return std::pair{Smooth(std::max(flange, thread)), flange > thread ? 1.0f : shade};
}
} // namespace

SpriteArt GameSprites::Art()
{
    SpriteArt art;
    art.Register("RoundedSquare", RoundedSquare);
    art.Register("Coin", Coin);
    art.Register("Arrow", Arrow);
    art.Register("Gear", Gear);
    art.Register("AdBadge", AdBadge);
    art.Register("Lock", Lock);
    art.Register("IconAddRope", IconAddRope);
    art.Register("IconMerge", IconMerge);
    art.Register("IconIncome", IconIncome);
    art.Register("Knitting", Knitting);
    art.Register("MyRopes", MyRopes);
    art.Register("NewMap", NewMap);
    art.Register("Home", Home);
    art.Register("Undo", Undo);
    art.Register("RopeIcon", RopeIcon);
    art.Register("GoldenSpool", GoldenSpool);
    // The bonuses' icons (automatic tapping's also marks the line while it runs).
    art.Register("BonusAutoClick", AutoClick);
    art.Register("BonusSpeedUp", SpeedUp);
    art.Register("BonusSpecialRope", SpecialRope);
    art.Register("BonusNewColor", NewColor);
    return art;
}
