/*
 * Passes its stored rope level to the knitting system on touch down, and tells that system to stop
 * on touch up.
 */
#include "ui/UIKnitItemColor.h"

#include "economy/GameConfigManager.h"
#include "engine/ui/Image.h"
#include "flow/MainLevelManager.h"
#include "knitting/KnittingSystem.h"

void UIKnitItemColor::Initialize(int reelIndex)
{
    // Stored even without an image, since OnTouchDown reads it.
    ReelIndex = reelIndex;
    if (imgSource != nullptr)
        imgSource->SourceSprite = GameConfigManager::Instance->GetRopeReelLevelElement(reelIndex).MaterialSprite;
}

void UIKnitItemColor::OnTouchDown()
{
    LevelSystem::MainLevelManager::Instance->MKnittingSystem->StartKnitting(ReelIndex);
}

void UIKnitItemColor::OnTouchUp()
{
    LevelSystem::MainLevelManager::Instance->MKnittingSystem->StopKnitting();
}
