#include "flow/TutorialManager.h"

#include "economy/CoinManager.h"
#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "engine/core/Awaiters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "flow/MainLevelManager.h"
#include "production/RopeSystemController.h"
#include "ui/MenuGame.h"

namespace
{
using Utility::PrefUtility;

bool CanPayMerge()
{
    return CoinManager::Instance->Money >= GameConfigManager::Instance->GetMergePrice(PrefUtility::GetMergeLevel());
}
} // namespace

void TutorialManager::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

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
    UI::MenuGame& menu = *UI::MenuGame::Instance;
    SetActiveIfSet(menu.ObjTutorialArrowAddRope, false);
    SetActiveIfSet(menu.ObjTutorialArrowMerge, false);
    // The hint is the menu's own again, shown when the player idles.
    menu.SetTapToSpeedUpVisibility(false);
    menu.SetBtnFlowVisibility(true);
    PrefUtility::SetIsTutorialDone(true);
    IsTutorialActive = false;
}

Routine TutorialManager::ITutorial()
{
    UI::MenuGame& menu = *UI::MenuGame::Instance;
    const Ref<RopeSystemController> ropeSystem(LevelSystem::MainLevelManager::Instance->ActiveRopeSystem);

    menu.SetTapToSpeedUpVisibility(false);
    menu.SetBtnFlowVisibility(false);
    SetActiveIfSet(menu.ObjTutorialArrowAddRope, true);
    co_await WaitUntil([&ropeSystem] { return ropeSystem && ropeSystem->RopesCount() > 0; });

    // Stored as done already here: a player who comes back after the first rope is not
    // guided again.
    PrefUtility::SetIsTutorialDone(true);
    SetActiveIfSet(menu.ObjTutorialArrowAddRope, false);
    menu.SetTapToSpeedUpVisibility(true);
    while (PrefUtility::GetMoney() < SellShowMoney)
        co_await WaitForSeconds(MoneyPollSeconds);

    menu.SetBtnFlowVisibility(true);
    co_await WaitForSeconds(HintAfterSellSeconds);
    menu.SetTapToSpeedUpVisibility(false);

    while (!(ropeSystem && ropeSystem->IsMergable() && CanPayMerge()))
        co_await WaitForSeconds(MergePollSeconds);

    SetActiveIfSet(menu.ObjTutorialArrowMerge, true);
    while (ropeSystem && !ropeSystem->IsMergedTutorial)
    {
        SetActiveIfSet(menu.ObjTutorialArrowMerge, CanPayMerge());
        co_await WaitForSeconds(MergePollSeconds);
    }

    SetActiveIfSet(menu.ObjTutorialArrowMerge, false);
    IsTutorialActive = false;
    co_await NextFrame();
}
