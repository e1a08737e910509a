/*
 * Lets a status decide both how the button looks and which event a click raises. SetStatus redraws
 * the button and may start the delayed badge; OnClick_Upgrade then reads the status and the badge.
 */
#include "ui/UIUpgradeItem.h"

#include "economy/TextUtility.h"
#include "engine/core/Awaiters.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void UIUpgradeItem::Initialize(OnClick paid, OnClick advertisement)
{
    onClick.RemoveAllListeners();
    onAdClick.RemoveAllListeners();
    onClick.AddListener(std::move(paid));
    onAdClick.AddListener(std::move(advertisement));
}

void UIUpgradeItem::Start()
{
    if (Btn != nullptr)
        Btn->onClick.AddListener([this] { OnClick_Upgrade(); });
}

void UIUpgradeItem::SetPrice(double newPrice)
{
    price = newPrice;
    RefreshPriceLabel();
}

void UIUpgradeItem::RefreshPriceLabel()
{
    if (TxtPrice == nullptr)
        return;
    if (Status == eStatus::MAX)
        TxtPrice->Value = "MAX";
    else
        TxtPrice->Value = Utility::TextUtility::Dollars(Utility::TextUtility::ShownUp(price, "0"), "0");
}

void UIUpgradeItem::SetStatus(eStatus status)
{
    if (status == Status)
        return;
    Status = status;
    // NONE is stored but leaves the look and a running badge delay as they are.
    if (status == eStatus::NONE)
        return;
    ObjDeactive->SetActive(status != eStatus::READY);
    // A badge delay left from the previous status would otherwise show the badge under the new
    // one.
    StopAllRoutines();
    if (status == eStatus::LOCKED_AD_ENABLED)
        StartRoutine(IActivateAds());
    else
        ObjAds->SetActive(false);
    RefreshPriceLabel();
}

bool UIUpgradeItem::IsAdsBadgeShown() const
{
    return ObjAds->ActiveSelf();
}

void UIUpgradeItem::OnClick_Upgrade()
{
    // Until the badge shows, a press raises nothing, although the status already allows the
    // advertisement.
    if (Status == eStatus::LOCKED_AD_ENABLED && IsAdsBadgeShown())
        onAdClick.Invoke();
    else if (Status == eStatus::READY)
        onClick.Invoke();
}

Routine UIUpgradeItem::IActivateAds()
{
    co_await WaitForSeconds(AdsBadgeDelay);
    ObjAds->SetActive(true);
}
