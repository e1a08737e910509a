#include "economy/CoinManager.h"

#include "economy/PrefUtility.h"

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
}

void CoinManager::AddCoin(float value)
{
    Money += value;
    Utility::PrefUtility::SetMoney(Money);
}
