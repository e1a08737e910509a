#pragma once

#include "effects/IPopupRequests.h"
#include "ui/UICommonPopup.h"

// The first offer of a bonus: claiming tells the owner how to close the popup (which it does
// once the bonus is granted); closing tells the owner, then goes.
class BonusFirstOfferPopUp : public UICommonPopup
{
public:
    using ClaimCallback = IPopupRequests::ClaimCallback;
    using CloseCallback = IPopupRequests::CloseCallback;

    ClaimCallback ClaimCb;
    CloseCallback CloseCb;

    void Initialize(ClaimCallback claimCb, CloseCallback closeCb);
    void OnClick_Claim();
    void OnClick_Close();
};
