#include "ui/MenuGlobals.h"

#include "economy/CoinManager.h"
#include "economy/TextUtility.h"
#include "engine/ui/Text.h"

namespace UI
{
void MenuGlobals::OnDestroy()
{
    SceneSingleton::OnDestroy();
    // A header that goes before the money leaves it nothing to show on.
    if (CoinManager::Instance != nullptr && CoinManager::Instance->MObserver == this)
        CoinManager::Instance->MObserver = nullptr;
}

void MenuGlobals::SetGold(double gold)
{
    if (txtGold != nullptr)
        txtGold->Value = Utility::TextUtility::Dollars(Utility::TextUtility::ShownDown(gold, "0"), "0");
}

void MenuGlobals::SetRope(double rope)
{
    if (txtRope != nullptr)
        txtRope->Value = Utility::TextUtility::Dollars(rope, "0");
}
} // namespace UI
