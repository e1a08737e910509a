/*
 * Splits the advertising manager's single result into a grant, a cancel or a message on screen,
 * and keeps no state between requests.
 */
#include "upgrades/RewardedRequest.h"

#include "ads/AdvertisingManager.h"
#include "effects/IPopupRequests.h"

void RewardedRequest::Show(std::function<void()> granted, std::function<void()> canceled)
{
    using eRewardedResult = AdvertisingManager::eRewardedResult;
    // The closure owns both callbacks, so they outlast this call if the result comes later.
    AdvertisingManager::Instance->ShowRewarded(
        [granted = std::move(granted), canceled = std::move(canceled)](eRewardedResult result) {
            switch (result)
            {
            case eRewardedResult::SUCCESS:
                if (granted)
                    granted();
                break;
            // Neither callback runs here, so a caller's failure event is sent for CANCELED only.
            case eRewardedResult::NOT_READY:
                ShowAdNotReady();
                break;
            case eRewardedResult::CANCELED:
                if (canceled)
                    canceled();
                break;
            }
        });
}

void RewardedRequest::ShowAdNotReady()
{
    IPopupRequests::Instance->ShowMessage("AD IS NOT READY!");
}

bool RewardedRequest::CanStillGive(bool canGive, const char* whyNot)
{
    // `whyNot` is used only on a refusal; GiveFree skips this call for the income upgrade, whose
    // message is null.
    if (!canGive)
        IPopupRequests::Instance->ShowMessage(whyNot);
    return canGive;
}
