/*
 * Fills the offer from a rope level counted from 0, and on a claim passes that level and a
 * callback that closes the popup to the upgrade manager.
 */
#include "ui/UIExtraRopeOfferAfterMerge.h"

#include <string>

#include "economy/GameConfigManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "upgrades/UpgradeManager.h"

void UIExtraRopeOfferAfterMerge::Initialize(int ropeLevel)
{
    OfferRopeLevel = ropeLevel;
    ImgFrontImage->SourceSprite = GameConfigManager::Instance->GetRopeReelLevelElement(ropeLevel).MaterialSprite;
    // Levels are counted from 1 on the screen, as in the my-ropes panel.
    if (TxtOffer != nullptr)
        TxtOffer->Value = std::string("A LEVEL ").append(std::to_string(ropeLevel + 1)).append(" ROPE");
    // Qualified because Initialize(int) hides the base version, which starts the exit button's
    // delay.
    UICommonPopup::Initialize();
}

void UIExtraRopeOfferAfterMerge::OnClick_Claim()
{
    UpgradeManager::Instance->AddExtraRopeOffer(OfferRopeLevel, Closer());
}
