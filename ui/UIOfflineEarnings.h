#pragma once

#include <cstdint>

#include "engine/core/Component.h"

class Text;

// The welcome-back popup: how long the player was away, what the line earned meanwhile, and
// two ways to take it. It has no close button and never closes by itself: taking the
// earnings closes it.
class UIOfflineEarnings : public Component
{
public:
    Text* TxtAway = nullptr;
    Text* TxtAmount = nullptr;

    // Shows the absence (marked when it is longer than the `maxSeconds` paid for) and the
    // amount; called again when the offer grows.
    void Initialize(std::int64_t awaySeconds, std::int64_t maxSeconds, double amount);
    // Adds the amount.
    void OnClick_Collect();
    // Twice the amount for a rewarded video.
    void OnClick_Claim();
    // Destroys the popup.
    void SelfDestroy();
};
