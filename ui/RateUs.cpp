/*
 * Shows the prompt's popup object, and on a yes opens the configured link, stores the acceptance
 * and destroys the prompt's own object.
 */
#include "ui/RateUs.h"

#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/platform/UrlOpener.h"

std::string RateUs::StorePageUrl()
{
    return std::string("https://play.google.com/store/apps/details?id=") + ROPELINE_PACKAGE_ID;
}

std::string RateUs::DefaultLink()
{
#if defined(__EMSCRIPTEN__) || !ROPELINE_RATE_US_STORE_PAGE
    return {};
#else
    return StorePageUrl();
#endif
}

void RateUs::Initialize()
{
    ObjAndroidPopup->SetActive(true);
}

void RateUs::OnClick_Rate()
{
    const std::string& link = GameConfigManager::Instance->RateUsLink;
    if (!link.empty())
        Services::Links().Open(link);
    // Stored even when the link is empty and nothing was opened, and before the object that runs
    // this method is destroyed.
    Utility::PrefUtility::SetRateUsAskedAccepted(true);
    SelfDestroy();
}

void RateUs::SelfDestroy()
{
    GetScene().Destroy(GetGameObject());
}
