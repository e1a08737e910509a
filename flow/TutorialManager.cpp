#include "flow/TutorialManager.h"

#include "economy/CoinManager.h"
#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "engine/core/Awaiters.h"
#include "engine/core/Ref.h"
#include "flow/MainLevelManager.h"
#include "production/RopeSystemController.h"

namespace
{
using Utility::PrefUtility;

bool CanPayMerge()
{
    return CoinManager::Instance->Money >= GameConfigManager::Instance->GetMergePrice(PrefUtility::GetMergeLevel());
}
} // namespace

void TutorialManager::CheckTutorial()
{
    // A second start of a system while the tutorial runs keeps the one routine; the
    // tutorial teaches the first map's line only.
    if (PrefUtility::GetIsTutorialDone() || IsTutorialActive || PrefUtility::GetCurrentMap() != 0)
        return;
    IsTutorialActive = true;
    StartRoutine(ITutorial());
}

void TutorialManager::EndTutorial()
{
    if (!IsTutorialActive)
        return;
    StopAllRoutines();
    onGuide.Invoke(eGuide::ADD_ROPE_ARROW, false);
    onGuide.Invoke(eGuide::MERGE_ARROW, false);
    // The hint is the menu's own again, shown when the player idles.
    onGuide.Invoke(eGuide::TAP_HINT, false);
    onGuide.Invoke(eGuide::SELL_BUTTON, true);
    PrefUtility::SetIsTutorialDone(true);
    IsTutorialActive = false;
}

Routine TutorialManager::ITutorial()
{
    const Ref<RopeSystemController> ropeSystem(LevelSystem::MainLevelManager::Instance->ActiveRopeSystem);

    onGuide.Invoke(eGuide::TAP_HINT, false);
    onGuide.Invoke(eGuide::SELL_BUTTON, false);
    onGuide.Invoke(eGuide::ADD_ROPE_ARROW, true);
    co_await WaitUntil([&ropeSystem] { return ropeSystem && ropeSystem->RopesCount() > 0; });

    // Stored as done already here: a player who comes back after the first rope is not
    // guided again.
    PrefUtility::SetIsTutorialDone(true);
    onGuide.Invoke(eGuide::ADD_ROPE_ARROW, false);
    onGuide.Invoke(eGuide::TAP_HINT, true);
    while (PrefUtility::GetMoney() < SellShowMoney)
        co_await WaitForSeconds(MoneyPollSeconds);

    onGuide.Invoke(eGuide::SELL_BUTTON, true);
    co_await WaitForSeconds(HintAfterSellSeconds);
    onGuide.Invoke(eGuide::TAP_HINT, false);

    while (!(ropeSystem && ropeSystem->IsMergable() && CanPayMerge()))
        co_await WaitForSeconds(MergePollSeconds);

    onGuide.Invoke(eGuide::MERGE_ARROW, true);
    while (ropeSystem && !ropeSystem->IsMergedTutorial)
    {
        onGuide.Invoke(eGuide::MERGE_ARROW, CanPayMerge());
        co_await WaitForSeconds(MergePollSeconds);
    }

    onGuide.Invoke(eGuide::MERGE_ARROW, false);
    IsTutorialActive = false;
    co_await NextFrame();
}
