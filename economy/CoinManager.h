#pragma once

#include <optional>

#include "engine/core/SceneSingleton.h"

class IMoneyObserver;

// The player's money during a run. Every change goes through AddCoin and is written to the
// preference store at once, so the amount on disk is never behind the one on screen. Each
// write stores the whole amount: when one cannot be stored (a full disk), play goes on with
// the money in memory, and the next that can be stored carries it.
class CoinManager : public SceneSingleton<CoinManager>
{
public:
    // 0 until Initialize; no lower bound (spenders check the amount first), and at most
    // Formulas::MaxAmount. A 64-bit real: a payout of cents still counts on a wallet of
    // trillions.
    double Money = 0.0;
    // The money earned in this run (since the last reset of the golden spools): every
    // payout, sale, away pay and knitting sale, on every map; never lowered by spending.
    // Stored with the money, in the same commit. 0 until Initialize; at most MaxAmount.
    double Earned = 0.0;
    // Shows the money; handed in by the start-up sequence before Initialize. May stay null.
    IMoneyObserver* MObserver = nullptr;

    // From the start-up sequence: Reset.
    void Initialize();
    // Money and Earned = the stored amounts.
    void Reset();
    // Adds `value` (negative to spend) and stores the new amount; whether it was stored (a
    // payout that cannot be is kept in memory all the same). A gain that would take the money
    // past the largest amount fills the wallet to it; a change to no number or to minus
    // infinity is refused (false, nothing changed).
    bool AddCoin(double value);
    // A gain of the game (a payout, a sale, the away pay, a knitted piece sold): AddCoin, and
    // Earned grows by as much, both stored in one commit. A gain below 0 or no number is
    // refused.
    bool Earn(double value);
    // A purchase's price: taken only when the new amount can be stored; otherwise the money
    // stays exactly what it was, in memory and in the store, and false is returned. A price
    // of 0 changes and stores nothing.
    bool Spend(double price);

private:
    // Money + value, held to the largest amount; nothing when the result is no number or
    // minus infinity.
    static std::optional<double> Added(double money, double value);
    void Show() const;
};
