#pragma once

#include "ui/UICommonPopup.h"

class Image;
class Text;

// The offer of an extra rope of the level just made, after a merge.
class UIExtraRopeOfferAfterMerge : public UICommonPopup
{
public:
    Image* ImgFrontImage = nullptr;
    // Says what the offer gives; optional.
    Text* TxtOffer = nullptr;
    int OfferRopeLevel = 0;

    // Shows the offered level's icon and says which level it is.
    void Initialize(int ropeLevel);
    // Asks for the video that pays for the rope; the popup closes once it is granted.
    void OnClick_Claim();
    void OnClick_Close() { SelfDestroy(); }
};
