#pragma once

#include "engine/core/Component.h"

// Starts the social SDK, reports the app as activated, and pauses the game (time scale 0)
// while the SDK's own interface covers it.
class FbSdkIntegration : public Component
{
public:
    // The social SDK's initialisation-complete callback.
    void InitCallback();

protected:
    void Awake() override;
};
