/*
 * Initialize sets the rope level and its label; Refresh then uses that level to update the icon,
 * lock and price, so Initialize has to come first.
 */
#include "ui/UIMyRopeElement.h"

#include <string>

#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "economy/TextUtility.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UIMyRopeElement::Initialize(int reelIndex)
{
    ReelIndex = reelIndex;
    // Levels count from 0, the label from 1.
    TxtLevel->Value = "Level " + std::to_string(reelIndex + 1);
}

void UIMyRopeElement::Refresh(int currentMaxRopeLevel)
{
    // In the colours of the map being played.
    ImgFrontImage->SourceSprite = GameConfigManager::Instance->GetRopeReelLevelElement(ReelIndex).MaterialSprite;
    // With a current maximum of 2, elements 0 to 2 are open and element 3 is locked.
    Locked->SetActive(currentMaxRopeLevel < ReelIndex);
    const double gain =
        GameConfigManager::Instance->GetMoneyPointSingleRopeGain(ReelIndex, Utility::PrefUtility::GetIncomeLevel());
    TxtPrice->Value = Utility::TextUtility::Dollars(gain, "0.0");
}
