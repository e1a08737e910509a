/*
 * Paints the test network's ads and routes presses to them, holding no state of its own: what
 * shows and for how long is asked of TestAdNetwork on each call. Draw and TakePointer test the
 * rewarded video before the interstitial, so the ad that is seen is also the one that gets the
 * press. Both share the close button's constants, which keeps the drawn square and the pressable
 * area the same.
 */
#include "app/AdScreens.h"

#include <cmath>
#include <string>

#include "engine/render/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "publisher/TestAdNetwork.h"

namespace
{
// The centre of the button, not a corner: with a size of 56 it covers x from 472 to 528 and y from
// 12 to 68, edges included.
const glm::vec2 CloseButton(500.0f, 40.0f);
const glm::vec2 CloseSize(56.0f, 56.0f);

bool OnClose(glm::vec2 point)
{
    return glm::abs(point.x - CloseButton.x) <= CloseSize.x / 2 && glm::abs(point.y - CloseButton.y) <= CloseSize.y / 2;
}

void FullScreen(GlRenderer& renderer, const char* title, Color tint)
{
    renderer.DrawRect(Canvas::ReferenceSize * 0.5f, Canvas::ReferenceSize, Color(0.02f, 0.02f, 0.04f, 0.96f));
    renderer.DrawRect({270.0f, 430.0f}, {420.0f, 300.0f}, tint);
    renderer.DrawText(title, {270.0f, 380.0f}, 40.0f, Color(1.0f));
    renderer.DrawText("TEST AD", {270.0f, 200.0f}, 28.0f, Color(0.8f, 0.8f, 0.85f, 1.0f));
}

void Close(GlRenderer& renderer)
{
    renderer.DrawRect(CloseButton, CloseSize, Color(0.55f, 0.2f, 0.2f, 1.0f));
    renderer.DrawText("X", CloseButton, 34.0f, Color(1.0f));
}
} // namespace

void AdScreens::Draw(GlRenderer& renderer, const TestAdNetwork& network, double now)
{
    if (network.IsBannerShown())
    {
        // Rectangles are placed by their centre, so half the height is taken off: the 50-unit
        // strip is centred 25 above the bottom edge.
        renderer.DrawRect({Canvas::ReferenceSize.x / 2, Canvas::ReferenceSize.y - BannerHeight / 2}, {Canvas::ReferenceSize.x, BannerHeight},
                          Color(0.95f, 0.95f, 0.97f, 1.0f));
        renderer.DrawText("TEST BANNER", {Canvas::ReferenceSize.x / 2, Canvas::ReferenceSize.y - BannerHeight / 2}, 26.0f,
                          Color(0.25f, 0.25f, 0.3f, 1.0f));
    }
    if (network.IsShowingRewarded())
    {
        FullScreen(renderer, "REWARDED VIDEO", Color(0.2f, 0.35f, 0.7f, 1.0f));
        const double left = network.RewardedSecondsLeft(now);
        // Rounded up, so 4.2 seconds left reads 5 and 0.3 reads 1; the number never shows 0 before
        // DONE replaces it.
        renderer.DrawText(left > 0.0 ? std::to_string(static_cast<int>(std::ceil(left))) : "DONE", {270.0f, 470.0f}, 64.0f,
                          Color(1.0f, 0.9f, 0.4f, 1.0f));
        Close(renderer);
    }
    else if (network.IsShowingInterstitial())
    {
        FullScreen(renderer, "INTERSTITIAL", Color(0.55f, 0.3f, 0.7f, 1.0f));
        // The button is drawn only after the minimum time. TakePointer does not repeat this test
        // but hands the current time to the network with the press.
        if (now - network.InterstitialShownAt() >= TestAdNetwork::InterstitialSeconds)
            Close(renderer);
    }
    renderer.FlushOverlay();
}

bool AdScreens::TakePointer(TestAdNetwork& network, glm::vec2 canvasPoint, double now)
{
    if (network.IsShowingRewarded())
    {
        if (OnClose(canvasPoint))
            network.CloseRewarded(now);
        // Taken even when the press misses the button, so that nothing beneath the ad reacts.
        return true;
    }
    if (network.IsShowingInterstitial())
    {
        if (OnClose(canvasPoint))
            network.CloseInterstitial(now);
        return true;
    }
    // A banner alone does not take presses, not even those on its strip.
    return false;
}
