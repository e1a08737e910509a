#include "ui/UIOfflineEarnings.h"

#include <string>

#include "economy/TextUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "upgrades/OfflineEarnings.h"

using Utility::TextUtility;

void UIOfflineEarnings::Initialize(std::int64_t awaySeconds, std::int64_t maxSeconds, double amount)
{
    std::string away = std::string("AWAY ").append(TextUtility::Duration(awaySeconds));
    if (awaySeconds > maxSeconds)
        away.append(" (MAX ").append(TextUtility::Duration(maxSeconds)).append(")");
    TxtAway->Value = away;
    // Rounded down, as the header shows the money: the popup never reads more than it pays.
    TxtAmount->Value = TextUtility::Dollars(TextUtility::ShownDown(amount, "0"), "0");
}

void UIOfflineEarnings::OnClick_Collect()
{
    OfflineEarnings::Instance->Collect([this] { SelfDestroy(); });
}

void UIOfflineEarnings::OnClick_Claim()
{
    // Closed once the video is watched, if it is still open then.
    OfflineEarnings::Instance->ClaimDouble([popup = Ref<UIOfflineEarnings>(this)] {
        if (popup)
            popup->SelfDestroy();
    });
}

void UIOfflineEarnings::SelfDestroy()
{
    GetScene().Destroy(GetGameObject());
}
