#include "economy/CoinManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "economy/Formulas.h"
#include "economy/IMoneyObserver.h"
#include "economy/PrefUtility.h"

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
    Earned = Utility::PrefUtility::GetEarned();
    if (!std::isfinite(Earned) || Earned < 0.0)
    {
        Log::Error("PREF_PRESTIGE_EARNED holds an amount that is not a finite number of 0 or more; the money earned "
                   "in this run counts from 0");
        Earned = 0.0;
    }
    Show();
}

std::optional<double> CoinManager::Added(double money, double value)
{
    // Money stays a finite number. A gain too large for it is held at the largest amount,
    // not refused: a sale clears its rolls before it pays, and a sale whose total overflows
    // then still pays all the wallet can hold instead of nothing. What is no number, or an
    // infinite price, changes nothing.
    const double sum = money + value;
    if (std::isnan(sum) || (std::isinf(sum) && sum < 0.0))
        return std::nullopt;
    return std::min(sum, Utility::Formulas::MaxAmount);
}

bool CoinManager::AddCoin(double value)
{
    const std::optional<double> money = Added(Money, value);
    if (!money)
    {
        Log::Error("AddCoin: the money would not be a finite number; left as it is");
        return false;
    }
    if (*money == Utility::Formulas::MaxAmount && Money < Utility::Formulas::MaxAmount)
        Log::Info("AddCoin: the money reaches the largest amount it can hold and stays there");
    Money = *money;
    const bool stored = Utility::PrefUtility::SetMoney(Money);
    Show();
    return stored;
}

bool CoinManager::Earn(double value)
{
    const std::optional<double> money = Added(Money, value);
    if (!money || value < 0.0)
    {
        Log::Error("Earn: a gain that is below 0 or no number; the money is left as it is");
        return false;
    }
    if (*money == Utility::Formulas::MaxAmount && Money < Utility::Formulas::MaxAmount)
        Log::Info("AddCoin: the money reaches the largest amount it can hold and stays there");
    Money = *money;
    Earned = Added(Earned, value).value_or(Earned);
    const bool stored = Utility::PrefUtility::SetMoneyAndEarned(Money, Earned);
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
