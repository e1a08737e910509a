#pragma once

#include "ui/UICommonPopup.h"

class Image;

// The offer of an extra rope of the level just made, after a merge.
class UIExtraRopeOfferAfterMerge : public UICommonPopup
{
public:
    Image* ImgFrontImage = nullptr;
    int OfferRopeLevel = 0;

    // Shows the offered level's icon.
    void Initialize(int ropeLevel);
    // Asks for the video that pays for the rope; the popup closes once it is granted.
    void OnClick_Claim();
    void OnClick_Close() { SelfDestroy(); }
};
