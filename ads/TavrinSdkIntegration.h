#pragma once

#include "engine/core/Component.h"

// Logs the advertising identifier that the publisher's SDK holds for this installation.
class TavrinSdkIntegration : public Component
{
public:
    static inline TavrinSdkIntegration* Instance = nullptr;

protected:
    void Awake() override { Instance = this; }
    void Start() override;
    void OnDestroy() override;
};
