#include "economy/CoinManager.h"

#include "economy/PrefUtility.h"
#include "ui/MenuGlobals.h"

void CoinManager::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void CoinManager::Initialize()
{
    Reset();
}

void CoinManager::Reset()
{
    Money = Utility::PrefUtility::GetMoney();
    ShowInHeader();
}

void CoinManager::AddCoin(float value)
{
    Money += value;
    Utility::PrefUtility::SetMoney(Money);
    ShowInHeader();
}

void CoinManager::ShowInHeader() const
{
    if (UI::MenuGlobals::Instance != nullptr)
        UI::MenuGlobals::Instance->SetGold(Money);
}
