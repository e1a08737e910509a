#pragma once

#include "engine/core/SceneSingleton.h"

// Logs the advertising identifier that the publisher's SDK holds for this installation.
class TavrinSdkIntegration : public SceneSingleton<TavrinSdkIntegration>
{
public:
protected:
    void Start() override;
};
