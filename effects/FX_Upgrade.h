#pragma once

#include <vector>

#include "engine/core/Component.h"

class Transform;

// The ring that rises where the income upgrade is bought: it spins, climbs, and its targets
// shrink away.
class FX_Upgrade : public Component
{
public:
    static constexpr float SpinSpeed = 100.0f;
    static constexpr float RiseSpeed = 2.0f;
    static constexpr float ShrinkSpeed = 25.0f;

    Transform* mTransfrom = nullptr;
    Transform* Rotator = nullptr;
    std::vector<Transform*> Targets;

    void Initialize();

protected:
    void Start() override { Initialize(); }
    void Update() override;
};
