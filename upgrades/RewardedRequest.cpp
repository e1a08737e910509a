#include "upgrades/RewardedRequest.h"

#include <glm/vec2.hpp>

#include "ads/AdvertisingManager.h"
#include "effects/FactoryEffect.h"
#include "engine/platform/Services.h"
#include "ui/MainSceneMenuTransition.h"

void RewardedRequest::Show(std::function<void()> granted, std::function<void()> canceled)
{
    using eRewardedResult = AdvertisingManager::eRewardedResult;
    AdvertisingManager::Instance->ShowRewarded(
        [granted = std::move(granted), canceled = std::move(canceled)](eRewardedResult result) {
            switch (result)
            {
            case eRewardedResult::SUCCESS:
                if (granted)
                    granted();
                break;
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
    const glm::vec2 middle = glm::vec2(Services::ScreenSize()) * 0.5f;
    FactoryEffect::Instance->UIText(*UI::MainSceneMenuTransition::Instance->MainCanvas, {middle, 0.0f},
                                    "AD IS NOT READY!");
}
