#include "economy/CoinManager.h"

#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "economy/IMoneyObserver.h"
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
    if (!std::isfinite(Money))
    {
        // No game writes such an amount: whatever wrote it, it is no money.
        Log::Error("PREF_MONEY holds an amount that is not a finite number; the money starts at " +
                   std::to_string(static_cast<int>(Utility::PrefUtility::DefaultMoney)));
        Money = Utility::PrefUtility::DefaultMoney;
        Utility::PrefUtility::SetMoney(Money);
    }
    Show();
}

bool CoinManager::AddCoin(double value)
{
    // Money stays a finite number: a gain or price that overflowed is refused, not stored.
    if (!std::isfinite(Money + value))
    {
        Log::Error("AddCoin: the money would not be a finite number; left as it is");
        return false;
    }
    Money += value;
    const bool stored = Utility::PrefUtility::SetMoney(Money);
    Show();
    return stored;
}

bool CoinManager::Spend(double price)
{
    if (price == 0.0)
        return true;
    const double before = Money;
    if (AddCoin(-price))
        return true;
    // Put back exactly (the new amount plus the price may be a rounding off), and in the store
    // too, which holds a failed write's amount for the run.
    Money = before;
    Utility::PrefUtility::SetMoney(Money);
    Show();
    return false;
}

void CoinManager::Show() const
{
    if (MObserver != nullptr)
        MObserver->OnMoneyChanged(Money);
}
