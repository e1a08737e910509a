#include "ui/UIExtraRopeOfferAfterMerge.h"

#include "economy/GameConfigManager.h"
#include "engine/ui/Image.h"
#include "upgrades/UpgradeManager.h"

void UIExtraRopeOfferAfterMerge::Initialize(int ropeLevel)
{
    OfferRopeLevel = ropeLevel;
    ImgFrontImage->SourceSprite = GameConfigManager::Instance->GetRopeReelLevelElement(ropeLevel).MaterialSprite;
    UICommonPopup::Initialize();
}

void UIExtraRopeOfferAfterMerge::OnClick_Claim()
{
    UpgradeManager::Instance->AddExtraRopeOffer(*this, OfferRopeLevel);
}
