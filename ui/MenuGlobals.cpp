/*
 * Writes the money and the spool count into the header's texts, skipping a text that is unset, and
 * gives up the coin manager's observer slot when destroyed.
 */
#include "ui/MenuGlobals.h"

#include <string>

#include "economy/CoinManager.h"
#include "economy/PrefUtility.h"
#include "engine/core/GameObject.h"
#include "economy/TextUtility.h"
#include "engine/ui/Text.h"

namespace UI
{
void MenuGlobals::OnDestroy()
{
    // The slot is cleared only while it still holds this header, so another observer set since
    // then keeps its place.
    SceneSingleton::OnDestroy();
    // A header that goes before the money leaves it nothing to show on.
    if (CoinManager::Instance != nullptr && CoinManager::Instance->MObserver == this)
        CoinManager::Instance->MObserver = nullptr;
}

void MenuGlobals::Initialize()
{
    const int spools = Utility::PrefUtility::GetSpools();
    SetActiveIfSet(ObjSpools, spools > 0);
    if (TxtSpools != nullptr)
        TxtSpools->Value = std::to_string(spools);
}

void MenuGlobals::SetGold(double gold)
{
    // Rounded down before formatting, so the header never reads more than the money held.
    if (txtGold != nullptr)
        txtGold->Value = Utility::TextUtility::Dollars(Utility::TextUtility::ShownDown(gold, "0"), "0");
}

void MenuGlobals::SetRope(double rope)
{
    if (txtRope != nullptr)
        txtRope->Value = Utility::TextUtility::Dollars(rope, "0");
}
} // namespace UI
