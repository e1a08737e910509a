#pragma once

#include <glm/vec2.hpp>

class GlRenderer;
class TestAdNetwork;

// The test-ad network's screens, drawn over everything: the rewarded video (a full-screen
// panel with a countdown and a close button that skips before the end and finishes after
// it), the interstitial (closable after 3 s) and the banner strip at the bottom.
class AdScreens
{
public:
    static constexpr float BannerHeight = 50.0f;

    // Draws whatever the network shows now (real seconds since start-up).
    static void Draw(GlRenderer& renderer, const TestAdNetwork& network, double now);
    // A pointer down at a canvas point while a full-screen ad shows: the close button acts,
    // and the press is taken either way. False when no full-screen ad shows.
    static bool TakePointer(TestAdNetwork& network, glm::vec2 canvasPoint, double now);
};
