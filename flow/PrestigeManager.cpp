/*
 * Carries a reset across a scene reload in two halves: Reset leaves an order object that outlives
 * the scene, and Initialize in the next scene takes it, removes it and commits the new run. The
 * order's presence doubles as the lock CanReset checks, so no separate flag is kept. The other
 * figures are worked out afresh on each call.
 */
#include "flow/PrestigeManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "ads/TavrinEventManager.h"
#include "economy/CoinManager.h"
#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "flow/GameManager.h"
#include "upgrades/UpgradeManager.h"

using Utility::PrefUtility;

namespace
{
double Earned()
{
    return CoinManager::Instance != nullptr ? CoinManager::Instance->Earned : PrefUtility::GetEarned();
}

// The order a reset left for the next scene, if any.
PrestigeManager::Order* FindOrder(const Scene& scene)
{
    for (GameObject* root : scene.RootObjects())
    {
        if (root->GetName() == PrestigeManager::OrderObjectName)
        {
            // The name alone is not enough: a root of that name without the component is passed
            // over and the search goes on.
            if (auto* order = root->GetComponent<PrestigeManager::Order>())
                return order;
        }
    }
    return nullptr;
}
} // namespace

int PrestigeManager::Spools() const
{
    return PrefUtility::GetSpools();
}

int PrestigeManager::WouldGive() const
{
    return GameConfigManager::Instance->SpoolsFor(Earned());
}

double PrestigeManager::Bonus() const
{
    return GameConfigManager::Instance->PrestigeFactor();
}

double PrestigeManager::BonusAfterReset() const
{
    return GameConfigManager::Instance->PrestigeFactor(Spools() + WouldGive());
}

double PrestigeManager::MoreToEarn() const
{
    // Spool n + 1 comes at (n + 1)^2 units earned.
    const double next = static_cast<double>(WouldGive()) + 1.0;
    // With 5 units earned a reset gives 2 spools, the next comes at 9, so 4 units are missing.
    return std::max(0.0, GameConfigManager::Instance->PrestigeUnit * next * next - Earned());
}

bool PrestigeManager::CanReset() const
{
    const GameManager* game = GameManager::Instance;
    return game != nullptr && game->GameState == GameManager::eState::GAME && WouldGive() > 0 &&
           FindOrder(GetScene()) == nullptr;
}

bool PrestigeManager::Reset()
{
    if (!CanReset())
        return false;
    // Fixed here: money earned before the scene is gone adds no spools.
    const int spools = WouldGive();
    GameObject& object = GetScene().CreateGameObject(OrderObjectName);
    object.AddComponent<Order>().Spools = spools;
    GetScene().DontDestroyOnLoad(object);
    Log::Info("Prestige ordered:" + std::to_string(spools));
    GameManager::Instance->Reload();
    return true;
}

void PrestigeManager::Initialize()
{
    Order* order = FindOrder(GetScene());
    if (order == nullptr)
        return;
    // Copied out first, since the order dies with its object.
    const int given = order->Spools;
    // Removed before the commit, so a failed one is not retried and CanReset is free again.
    GetScene().DestroyImmediate(order->GetGameObject());
    const int held = PrefUtility::GetSpools();
    // Stops at the int maximum instead of overflowing: held 5 below it and given 9, only 5 are
    // added.
    const int spools = held + std::min(given, std::numeric_limits<int>::max() - held);
    if (!PrefUtility::StoreNewRun(spools))
    {
        UpgradeManager::ShowNotSaved("the reset for golden spools");
        return;
    }
    Log::Info("Prestige:" + std::to_string(given) + " spools given, " + std::to_string(spools) + " held, run " +
              std::to_string(PrefUtility::GetRun()));
    TavrinEventManager::Instance->Prestige(given);
}
