#include "production/RopeSystemController.h"

#include <algorithm>

#include "economy/GameConfigManager.h"
#include "economy/GlobalVariables.h"

void RopeSystemController::Initialize(int index)
{
    rotateSpeedMultiplier = 0.0f;
    Index = index;
    IsInitialized = true;
    IsEnabled = true;
}

void RopeSystemController::StartSystem()
{
}

void RopeSystemController::OnTouchDown(glm::vec2)
{
    SpeedClick();
}

void RopeSystemController::SpeedClick()
{
    rotateSpeedMultiplier = std::min(rotateSpeedMultiplier + RotateSpeedMultiplierIncreaseStep, 1.0f);
}

float RopeSystemController::GetSpeed() const
{
    const float speed = GameConfigManager::Instance->DefaultRotatingSpeed * rotateSpeedMultiplier;
    return GlobalVariables::IsSpeedUp ? speed * 2.0f : speed;
}

float RopeSystemController::GetSpeedRegulated() const
{
    const GameConfigManager& config = *GameConfigManager::Instance;
    float speed = config.DefaultRotatingSpeed;
    if (rotateSpeedMultiplier <= 0.5f)
        speed *= config.IdleRotatingSpeedMultiplier;
    return GlobalVariables::IsSpeedUp ? speed * 2.0f : speed;
}
