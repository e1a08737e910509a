#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

// One production line (a rope system). It owns the rotation speed of the whole line: taps
// raise the speed multiplier, idling lets it settle back to the idle multiplier, and the
// upgrades, bonuses and menus act on the line only through this object.
class RopeSystemController : public Component
{
public:
    // What one tap adds to the speed multiplier.
    static constexpr float RotateSpeedMultiplierIncreaseStep = 0.25f;

    bool IsInitialized = false;
    // The system's position in MainLevelManager::RopeSystems; names its save file.
    int Index = 0;
    // The physics step does nothing while false; nothing clears it.
    bool IsEnabled = false;

    // 0 after Initialize, never above 1. Not saved: every start begins at 0.
    float RotateSpeedMultiplier() const { return rotateSpeedMultiplier; }

    // From MainLevelManager::Initialize, while the system's object is active.
    void Initialize(int index);
    // When the system becomes the running one at start-up.
    void StartSystem();

    // One tap on the play area: the multiplier rises by one step, up to 1. The position is
    // not used.
    void OnTouchDown(glm::vec2 touchDownPos);
    void SpeedClick();

    // Degrees per second at the current multiplier (doubled during the speed bonus).
    float GetSpeed() const;
    // The speed the income-per-second label shows: full speed while the player taps briskly
    // (multiplier above 0.5), otherwise the idle speed; doubled during the speed bonus.
    float GetSpeedRegulated() const;

private:
    float rotateSpeedMultiplier = 0.0f;
};
