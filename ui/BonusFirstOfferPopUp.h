#pragma once

#include <functional>

#include "ui/UICommonPopup.h"

// The first offer of a bonus: claiming hands the popup to its owner (which closes it once
// the bonus is granted); closing tells the owner, then goes.
class BonusFirstOfferPopUp : public UICommonPopup
{
public:
    using ClaimCallback = std::function<void(BonusFirstOfferPopUp&)>;
    using CloseCallback = std::function<void()>;

    ClaimCallback ClaimCb;
    CloseCallback CloseCb;

    void Initialize(ClaimCallback claimCb, CloseCallback closeCb);
    void OnClick_Claim();
    void OnClick_Close();
};
