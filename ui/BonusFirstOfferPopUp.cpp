/*
 * Hands a first-offer popup's two presses to stored callbacks: claiming leaves the popup open,
 * closing reports first, then destroys it.
 */
#include "ui/BonusFirstOfferPopUp.h"

void BonusFirstOfferPopUp::Initialize(ClaimCallback claimCb, CloseCallback closeCb)
{
    ClaimCb = std::move(claimCb);
    CloseCb = std::move(closeCb);
    UICommonPopup::Initialize();
}

void BonusFirstOfferPopUp::OnClick_Claim()
{
    if (ClaimCb)
        ClaimCb(Closer());
}

void BonusFirstOfferPopUp::OnClick_Close()
{
    if (CloseCb)
        CloseCb();
    SelfDestroy();
}
