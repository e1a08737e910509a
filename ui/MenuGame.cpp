/*
 * Runs the game menu in both directions. Presses go out through the touch, upgrades and bonus
 * observers, while the managers' events come back in through subscriptions that refresh prices,
 * buttons and bonus timers. Initialize prepares the widgets first and then calls FollowTheGame,
 * which sets the observers and subscribes. RefreshUpgrades is the central redraw: it reads money,
 * levels and the active line afresh instead of keeping copies, so any change can simply call it. A
 * routine started by Initialize shows the tap hint when the player has been idle.
 */
#include "ui/MenuGame.h"

#include <algorithm>
#include <string>
#include <utility>

#include "economy/GameConfigManager.h"
#include "economy/GlobalVariables.h"
#include "economy/PrefUtility.h"
#include "economy/UpgradeKind.h"
#include "engine/core/Awaiters.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/MainLevelManager.h"
#include "flow/TutorialManager.h"
#include "knitting/KnittingSystem.h"
#include "objectflow/ObjectFlow.h"
#include "production/IMenuGameTouchObserver.h"
#include "production/RopeSystemController.h"
#include "ui/MenuMaps.h"
#include "ui/UIBonusStateItem.h"
#include "ui/UIMyRopeElement.h"
#include "ui/UIUpgradeItem.h"
#include "upgrades/BonusManager.h"
#include "upgrades/IMenuGameBonusObserver.h"
#include "upgrades/IMenuGameUpgradesObserver.h"
#include "upgrades/OfflineEarnings.h"
#include "upgrades/UpgradeManager.h"

namespace UI
{
namespace
{
using eStatus = UIUpgradeItem::eStatus;
} // namespace

// A missing manager counts as not running, so the presses that ask this are dropped.
bool MenuGame::IsGameRunning()
{
    return GameManager::Instance != nullptr && GameManager::Instance->GameState == GameManager::eState::GAME;
}

// Meant to run once: a second call would start another idle routine and add every subscription
// again.
void MenuGame::Initialize()
{
    for (GameObject* hidden : {ObjSettings, ObjMyRopes, ObjSell5XButton, ObjTutorialArrowAddRope,
                               ObjTutorialArrowMerge, ObjTapToSpeedUp, ObjBonusAutoClick})
        SetActiveIfSet(hidden, false);

    // Each upgrade button's press reaches the upgrades observer through these handlers only.
    UpgradeButtons[0]->Initialize([this] { OnClick_AddRope(); }, [this] { OnClick_FreeAddRope(); });
    // The places are fixed: 0 adds, 1 merges, 2 raises income. RefreshUpgrades finds the same
    // buttons through IndexOf(kind), so the two orders must agree.
    UpgradeButtons[1]->Initialize([this] { OnClick_MergeRope(); }, [this] { OnClick_FreeMergeRope(); });
    UpgradeButtons[2]->Initialize([this] { OnClick_IncomeUpgrade(); }, [this] { OnClick_FreeIncomeUpgrade(); });

    // The panel that holds the elements is hidden by now: collect inactive ones too.
    if (MyRopeElementsParent != nullptr)
        UIMyRopeElements = MyRopeElementsParent->GetGameObject().GetComponentsInChildren<UIMyRopeElement>(true);
    // An element's level is its place in the collected list, starting at 0, so the order of the
    // children under the parent decides which rope each one stands for.
    for (std::size_t level = 0; level < UIMyRopeElements.size(); ++level)
        UIMyRopeElements[level]->Initialize(static_cast<int>(level));

    // Bonus timers begin hidden; OnBonusStarted shows the one for its slot.
    for (UIBonusStateItem* item : UIBonusStateItems)
    {
        if (item != nullptr)
            item->GetGameObject().SetActive(false);
    }
    StartRoutine(ICheckForTouchDownWarningShow());
    FollowTheGame();
}

// Each manager is looked up once, here, and skipped when absent. One that appears later is not
// followed, and without its observer the matching presses do nothing.
void MenuGame::FollowTheGame()
{
    // The handlers capture this menu, so their subscriptions are kept in its own member list.
    const auto follow = [this](Subscription subscription) { subscriptions.push_back(std::move(subscription)); };
    const auto refresh = [this] { RefreshUpgrades(); };
    // Each rope system, as it starts, is the one the taps and the sales reach.
    if (auto* levels = LevelSystem::MainLevelManager::Instance)
    {
        // All lines are followed, not just the active one, so a sale or change on any of them
        // reaches this menu.
        for (RopeSystemController* line : levels->RopeSystems)
        {
            follow(line->onStarted.Subscribe([this, line] { SetTouchObserver(line); }));
            follow(line->onChanged.Subscribe(refresh));
            follow(line->onRollsSold.Subscribe([this](int rolls, glm::vec3 at) { SellBtnFlow(rolls, at); }));
            follow(line->onRollsWaiting.Subscribe([this](bool waiting) { SetBtnFlowState(waiting); }));
        }
        follow(levels->onChanged.Subscribe(refresh));
        if (levels->MKnittingSystem != nullptr)
            follow(levels->MKnittingSystem->onChanged.Subscribe(refresh));
    }
    if (auto* upgrades = UpgradeManager::Instance)
    {
        SetUgradesObserver(upgrades);
        follow(upgrades->onChanged.Subscribe(refresh));
    }
    if (auto* bonuses = BonusManager::Instance)
    {
        SetBonusObserver(bonuses);
        follow(bonuses->onChanged.Subscribe(refresh));
        follow(bonuses->onBonusesChanged.Subscribe([this] { RefreshBonusUI(); }));
        follow(bonuses->onBonusStarted.Subscribe([this](int slot, int seconds) { OnBonusStarted(slot, seconds); }));
        // The countdown only rewrites the text; showing and hiding the item belongs to the start
        // and end events.
        follow(bonuses->onBonusCountDown.Subscribe([this](int slot, int seconds) {
            if (UIBonusStateItem* item = GetUIBonusStateItem(slot))
                item->SetText(std::to_string(seconds));
        }));
        follow(bonuses->onBonusEnded.Subscribe([this](int slot) { OnBonusEnded(slot); }));
        follow(bonuses->onX5SellOpened.Subscribe([this](int multiplier) { OnX5SellOpened(multiplier); }));
        follow(bonuses->onX5SellWindow.Subscribe([this](float left) { SetSell5xFill(left); }));
        follow(bonuses->onX5SellClosed.Subscribe([this] { SetSell5xButtonVisibility(false); }));
    }
    // The earnings while away fly from the popup's amount, in the middle of the screen.
    if (auto* offline = OfflineEarnings::Instance)
    {
        // The payment has no place on the play area, so the screen's middle is passed in: a 1080
        // by 1920 screen gives 540, 960.
        follow(offline->onPaid.Subscribe([this] {
            const glm::vec2 middle = glm::vec2(Services::ScreenSize()) * 0.5f;
            SellBtnFlow(OfflineEarnings::CoinFlowRolls, {middle.x, middle.y, 0.0f});
        }));
    }
    if (auto* tutorial = TutorialManager::Instance)
    {
        // The tap hint has two writers, this handler and the idle routine. Whatever is set here
        // lasts until the routine's next pass decides again.
        follow(tutorial->onGuide.Subscribe([this](TutorialManager::eGuide guide, bool show) {
            switch (guide)
            {
            case TutorialManager::eGuide::ADD_ROPE_ARROW:
                SetActiveIfSet(ObjTutorialArrowAddRope, show);
                break;
            case TutorialManager::eGuide::MERGE_ARROW:
                SetActiveIfSet(ObjTutorialArrowMerge, show);
                break;
            case TutorialManager::eGuide::TAP_HINT:
                SetTapToSpeedUpVisibility(show);
                break;
            case TutorialManager::eGuide::SELL_BUTTON:
                SetBtnFlowVisibility(show);
                break;
            }
        }));
    }
}

// The text is set before the item appears, so it does not show the number left from an earlier
// run. A slot without an item or button skips that part.
void MenuGame::OnBonusStarted(int slot, int seconds)
{
    if (UIBonusStateItem* item = GetUIBonusStateItem(slot))
    {
        item->SetText(std::to_string(seconds));
        item->GetGameObject().SetActive(true);
    }
    if (GameObject* button = GetUIBonusButton(slot))
        button->SetActive(false);
    // The automatic tapping's sign beside the line shows while it runs.
    if (slot == BonusManager::AutoClickSlot)
        SetAutoClickUI(true);
}

// The button is not simply switched back on: RefreshBonusUI decides from the manager's flags, so a
// bonus still marked active at this moment keeps its button hidden.
void MenuGame::OnBonusEnded(int slot)
{
    if (slot == BonusManager::AutoClickSlot)
        SetAutoClickUI(false);
    if (UIBonusStateItem* item = GetUIBonusStateItem(slot))
        item->GetGameObject().SetActive(false);
    RefreshBonusUI();
}

// A multiplier of 5 reads "X5 SELL". Text and a full bar are set before the button shows, and
// onX5SellWindow then moves the bar.
void MenuGame::OnX5SellOpened(int multiplier)
{
    SetSell5xButtonText(std::string("X").append(std::to_string(multiplier)).append(" SELL"));
    SetSell5xFill(1.0f);
    SetSell5xButtonVisibility(true);
}

// Redraws the side buttons, the bonuses and the three upgrades from current values. The config and
// level managers are used without a null check, so both must exist before the first call.
void MenuGame::RefreshUpgrades()
{
    RefreshOtherUI();
    RefreshBonusUI();
    const GameConfigManager& config = *GameConfigManager::Instance;
    const RopeSystemController* line = LevelSystem::MainLevelManager::Instance->ActiveRopeSystem;
    const double money = Utility::PrefUtility::GetMoney();
    const UpgradeManager* upgrades = UpgradeManager::Instance;
    for (const UpgradeKind kind : AllUpgradeKinds)
    {
        // Exactly one status is set per button, and the order of the tests matters: MAX first,
        // then a line that refuses, then money, then the free variant. A rich player therefore
        // still sees LOCKED when the line has no room.
        UIUpgradeItem& button = *UpgradeButtons[IndexOf(kind)];
        const int level = Utility::PrefUtility::GetLevel(kind);
        const double price = config.GetPrice(kind, level);
        // The price is written whatever the status turns out to be. With a price of 80 and a step
        // that can be had, 80 coins is enough for READY; 50 coins gives LOCKED_AD_ENABLED if the
        // free variant is available and LOCKED if not.
        button.SetPrice(price);
        // A step that cannot be had at all (a price past every number, a level at its last) is
        // MAX: the income button too, which otherwise never is. A line with no room for the
        // step makes it MAX or LOCKED, as its kind says.
        const bool lineTakes = UpgradeManager::DoesLineTake(kind, line);
        // An impossible step is MAX for every kind, whereas a refusing line makes MAX only for
        // kinds flagged IsMaxWhileLineRefuses; the others fall through to LOCKED.
        const bool isMax = !UpgradeManager::IsStepPossible(level, price) ||
                           (!lineTakes && UpgradeManager::Of(kind).IsMaxWhileLineRefuses);
        if (isMax)
            button.SetStatus(eStatus::MAX);
        else if (!lineTakes)
            button.SetStatus(eStatus::LOCKED);
        else if (money >= price)
            button.SetStatus(eStatus::READY);
        // The free variant is offered only when money is short, its level is reached and it is
        // not cooling down.
        else if (config.IsFreeUpgradeReadyToEnable(kind) && upgrades != nullptr &&
                 upgrades->IsFreeAvailable(kind))
            button.SetStatus(eStatus::LOCKED_AD_ENABLED);
        else
            button.SetStatus(eStatus::LOCKED);
    }
}

// Runs at the start of every RefreshUpgrades, so it follows the same events as the prices.
void MenuGame::RefreshOtherUI()
{
    const GameConfigManager& config = *GameConfigManager::Instance;
    SetActiveIfSet(BtnNewMap, config.IsNewMapButtonReadyToShow());
    SetActiveIfSet(MyRopesButton, config.IsMyRopesButtonReadyToShow());
    // An open map panel follows the money: an unlock becomes affordable as it is earned.
    if (MenuMaps::Instance != nullptr)
        MenuMaps::Instance->Refresh();
}

// A bonus button needs its bonus to be offered and not already running; two of them also need room
// on the line. Without a bonus manager the buttons stay as they are.
void MenuGame::RefreshBonusUI()
{
    const BonusManager* bonuses = BonusManager::Instance;
    if (bonuses == nullptr)
        return;
    SetActiveIfSet(GetUIBonusButton(BonusManager::Money2xSlot), bonuses->IsMoney2xCanShow && !bonuses->IsMoney2xActive);
    SetActiveIfSet(GetUIBonusButton(BonusManager::AutoClickSlot), bonuses->IsAutoClickCanShow && !bonuses->IsAutoClickActive);
    // The new-colour rope also stops where the next level would not be a colour of its own.
    SetActiveIfSet(GetUIBonusButton(BonusManager::NewColorRopeSlot), bonuses->IsAddNewColorRopeCanShow &&
                                                              !bonuses->IsAddNewColorRopeActive &&
                                                              bonuses->IsNewColorRopeAddable());
    SetActiveIfSet(GetUIBonusButton(BonusManager::SpeedUpSlot), bonuses->IsSpeedUpCanShow && !bonuses->IsSpeedUpActive);
    // The special rope only while the ring has room for its reel.
    SetActiveIfSet(GetUIBonusButton(BonusManager::SpecialRopeSlot), bonuses->IsAddSpecialRopeCanShow &&
                                                             !bonuses->IsAddSpecialRopeActive &&
                                                             bonuses->IsSpecialRopeAddable());
}

// Sends coins flying from a screen point to the flow's target. Both the sales and the offline
// payment come through here.
void MenuGame::SellBtnFlow(int rollCount, glm::vec3 screenPosition)
{
    if (SellFlow == nullptr)
        return;
    // A screen point is x, y on the canvas; its z (the depth before the camera) is not a
    // place on it. The flow starts in its target's plane, or its coins would never arrive.
    const float plane = SellFlow->Target != nullptr ? SellFlow->Target->Position().z : SellFlow->TargetPos.z;
    // The position is set before Flow starts, and x and y are kept while only z is replaced: a
    // sale at 300, 700, 12 with a target plane of 0 starts at 300, 700, 0.
    SellFlow->GetTransform().SetPosition({screenPosition.x, screenPosition.y, plane});
    // The number of coins grows with the rolls but stays between MinCoins and MaxCoins, so a small
    // sale is still visible and a huge one does not flood the screen.
    SellFlow->Amount = std::clamp(CoinsPerRoll * rollCount, MinCoins, MaxCoins);
    SellFlow->Flow();
}

void MenuGame::SetBtnFlowVisibility(bool state)
{
    SetActiveIfSet(ObjSellButton, state);
}

// The state is inverted because the object is the button's inactive look: rolls waiting, true,
// hides it, and false shows it. Whether the sell button is there at all is set separately by
// SetBtnFlowVisibility.
void MenuGame::SetBtnFlowState(bool state)
{
    SetActiveIfSet(ObjSellButtonDeactive, !state);
}

void MenuGame::SetTapToSpeedUpVisibility(bool state)
{
    SetActiveIfSet(ObjTapToSpeedUp, state);
}

void MenuGame::SetSell5xButtonVisibility(bool state)
{
    SetActiveIfSet(ObjSell5XButton, state);
}

// Reads the object's own active flag; without an object the answer is false.
bool MenuGame::GetSell5xButtonVisibility() const
{
    return ObjSell5XButton != nullptr && ObjSell5XButton->ActiveSelf();
}

void MenuGame::SetSell5xButtonText(const std::string& text)
{
    if (Sell5XButtonText != nullptr)
        Sell5XButtonText->Value = text;
}

void MenuGame::SetSell5xFill(float fillAmount)
{
    if (Sell5XButtonFrontFill != nullptr)
        Sell5XButtonFrontFill->SetFillAmount(fillAmount);
}

// A slot outside the list gives null instead of reading past its end, and an entry in range may
// itself be null. Callers must test the result before using it.
UIBonusStateItem* MenuGame::GetUIBonusStateItem(int index) const
{
    return index >= 0 && index < static_cast<int>(UIBonusStateItems.size()) ? UIBonusStateItems[static_cast<std::size_t>(index)]
                                                                              : nullptr;
}

// Bounded like GetUIBonusStateItem, but over a separate list, so the same slot number must mean
// the same bonus in both.
GameObject* MenuGame::GetUIBonusButton(int index) const
{
    return index >= 0 && index < static_cast<int>(UIBonusButtons.size()) ? UIBonusButtons[static_cast<std::size_t>(index)]
                                                                           : nullptr;
}

void MenuGame::SetAutoClickUI(bool active)
{
    SetActiveIfSet(ObjBonusAutoClick, active);
}

// Touches outside the running game are ignored entirely: they neither reset the idle time nor
// close the settings.
void MenuGame::OnDown_Touch(glm::vec2 position)
{
    if (!IsGameRunning())
        return;
    // Recorded before the observer is asked, so a tap counts against idleness even when no line
    // has started. The hint itself is not hidden here but on the idle routine's next pass.
    LastTouchTime = Time().RealtimeSinceStartup();
    SetActiveIfSet(ObjSettings, false);
    if (mTouchObserver != nullptr)
        mTouchObserver->OnTouchDown(position);
}

void MenuGame::OnClick_Sell()
{
    if (IsGameRunning() && mTouchObserver != nullptr)
        mTouchObserver->OnSell();
}

void MenuGame::OnClick_Sell5X()
{
    if (IsGameRunning() && mBonusObserver != nullptr)
        mBonusObserver->On5xSell();
}

// Paid presses pass on only while the game runs. No price is checked here; that is left to the
// observer.
void MenuGame::OnClick_AddRope()
{
    if (IsGameRunning() && mUpgradesObserver != nullptr)
        mUpgradesObserver->OnAdd();
}

// The free variants, unlike the paid ones, do not ask whether the game is running; they need only
// an observer.
void MenuGame::OnClick_FreeAddRope()
{
    if (mUpgradesObserver != nullptr)
        mUpgradesObserver->OnFreeAddRope();
}

void MenuGame::OnClick_MergeRope()
{
    if (IsGameRunning() && mUpgradesObserver != nullptr)
        mUpgradesObserver->OnMerge();
}

void MenuGame::OnClick_FreeMergeRope()
{
    if (mUpgradesObserver != nullptr)
        mUpgradesObserver->OnFreeMergeRopes();
}

void MenuGame::OnClick_IncomeUpgrade()
{
    if (IsGameRunning() && mUpgradesObserver != nullptr)
        mUpgradesObserver->OnIncomeUpgrade();
}

void MenuGame::OnClick_FreeIncomeUpgrade()
{
    if (mUpgradesObserver != nullptr)
        mUpgradesObserver->OnFreeIncome();
}

// This and the four bonus presses below also pass on in any game state. The button is hidden
// later, when the manager reports the bonus as started, not by the press.
void MenuGame::OnClick_2X()
{
    if (mBonusObserver != nullptr)
        mBonusObserver->On2xMoney();
}

void MenuGame::OnClick_AutoClick()
{
    if (mBonusObserver != nullptr)
        mBonusObserver->OnAutoClick();
}

void MenuGame::OnClick_AddNewColorRope()
{
    if (mBonusObserver != nullptr)
        mBonusObserver->OnAddNewColorRope();
}

void MenuGame::OnClick_SpeedUp()
{
    if (mBonusObserver != nullptr)
        mBonusObserver->OnSpeedUp();
}

void MenuGame::OnClick_SpecialRope()
{
    if (mBonusObserver != nullptr)
        mBonusObserver->OnAddSpecialRope();
}

// Only asks for the view; the panel follows when the level manager announces the change to
// MainSceneMenuTransition.
void MenuGame::OnClick_Knitting()
{
    LevelSystem::MainLevelManager::Instance->ToKnittingSystem();
}

void MenuGame::OnClick_NewMap()
{
    if (MenuMaps::Instance != nullptr)
        MenuMaps::Instance->Open();
}

void MenuGame::OnClick_MyRopes()
{
    const RopeSystemController* line = LevelSystem::MainLevelManager::Instance->ActiveRopeSystem;
    // With no active line the level is -1, below the first element's level of 0.
    const int currentMaxRopeLevel = line != nullptr ? line->GetCurrentMaxRopeLevel() : -1;
    // Elements are refreshed only on opening, and before the panel shows, so it never appears with
    // the levels of an earlier visit.
    for (UIMyRopeElement* element : UIMyRopeElements)
        element->Refresh(currentMaxRopeLevel);
    SetActiveIfSet(ObjMyRopes, true);
}

void MenuGame::OnClick_MyRopesExit()
{
    SetActiveIfSet(ObjMyRopes, false);
}

void MenuGame::OnClick_Settings()
{
    SetActiveIfSet(ObjSettings, true);
}

void MenuGame::OnClick_ExitSettings()
{
    SetActiveIfSet(ObjSettings, false);
}

// Decides about the tap hint again and again for as long as the routine runs. Both branches reach
// the wait at the bottom, so the loop always yields and cannot stall the frame.
Routine MenuGame::ICheckForTouchDownWarningShow()
{
    while (true)
    {
        // Strictly longer than IdleHintSeconds, on the same real-time clock that OnDown_Touch
        // records.
        const bool idle = Time().RealtimeSinceStartup() - LastTouchTime > IdleHintSeconds;
        const bool arrowShown = ObjTutorialArrowAddRope != nullptr && ObjTutorialArrowAddRope->ActiveSelf();
        // The hint gives way to automatic tapping, which makes taps needless, and to the add-rope
        // arrow, so that the player gets one instruction at a time.
        if (!GlobalVariables::IsAutoClickActive && idle && !arrowShown)
        {
            SetTapToSpeedUpVisibility(true);
            co_await NextFrame();
        }
        else
        {
            SetTapToSpeedUpVisibility(false);
        }
        // A pass comes about once a second, so a tap may leave the hint up for that long.
        co_await WaitForSeconds(1.0f);
    }
}
} // namespace UI
