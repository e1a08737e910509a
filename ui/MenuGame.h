#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/SceneSingleton.h"

class GameObject;
class IMenuGameBonusObserver;
class IMenuGameTouchObserver;
class IMenuGameUpgradesObserver;
class Image;
class ObjectFlow;
class Text;
class Transform;
class UIBonusStateItem;
class UIMyRopeElement;
class UIUpgradeItem;

namespace UI
{

// The screen-space menu of the rope-system mode. It decides what each button shows, and a
// press goes to one of three observers (touches, upgrades, bonuses) or, for the views and
// panels it owns, to the view switch itself (the knitting button asks the level manager for
// the knitting view). The game's parts never name it: from its start-up on it takes them as
// its observers and follows their events, which push every change back through its
// operations.
class MenuGame : public SceneSingleton<MenuGame>
{
public:
    // The hint shows after this many seconds of real time without a touch.
    static constexpr float IdleHintSeconds = 8.0f;
    static constexpr int CoinsPerRoll = 5;
    static constexpr int MinCoins = 5;
    static constexpr int MaxCoins = 25;

    // Set in the scene, by upgrade kind: [0] add rope, [1] merge ropes, [2] income.
    std::vector<UIUpgradeItem*> UpgradeButtons;
    GameObject* BtnNewMap = nullptr;
    ObjectFlow* SellFlow = nullptr;
    GameObject* ObjTapToSpeedUp = nullptr;
    GameObject* ObjSellButton = nullptr;
    GameObject* ObjSellButtonDeactive = nullptr;
    GameObject* ObjSell5XButton = nullptr;
    Text* Sell5XButtonText = nullptr;
    Image* Sell5XButtonFrontFill = nullptr;
    GameObject* ObjBonusAutoClick = nullptr;
    // By bonus slot: 0 double money, 1 automatic tapping, 2 new-colour rope, 3 double speed,
    // 4 special rope.
    std::vector<UIBonusStateItem*> UIBonusStateItems;
    std::vector<GameObject*> UIBonusButtons;
    GameObject* ObjTutorialArrowAddRope = nullptr;
    GameObject* ObjTutorialArrowMerge = nullptr;
    Transform* MyRopeElementsParent = nullptr;
    GameObject* ObjMyRopes = nullptr;
    GameObject* MyRopesButton = nullptr;
    // Filled by Initialize.
    std::vector<UIMyRopeElement*> UIMyRopeElements;
    GameObject* ObjSettings = nullptr;
    IMenuGameTouchObserver* mTouchObserver = nullptr;
    IMenuGameUpgradesObserver* mUpgradesObserver = nullptr;
    IMenuGameBonusObserver* mBonusObserver = nullptr;
    // Real time since start-up at the last touch of the play area.
    float LastTouchTime = 0.0f;

    void SetTouchObserver(IMenuGameTouchObserver* observer) { mTouchObserver = observer; }
    void SetUgradesObserver(IMenuGameUpgradesObserver* observer) { mUpgradesObserver = observer; }
    void SetBonusObserver(IMenuGameBonusObserver* observer) { mBonusObserver = observer; }

    // From the start-up sequence, once every manager is initialised: also takes the game's
    // parts as its observers and follows their events.
    void Initialize();
    // The other buttons, the bonus buttons, then the upgrade buttons' prices and statuses from
    // the stored money.
    void RefreshUpgrades();
    void RefreshOtherUI();
    // Each bonus button shows while its bonus may be shown and is not running; the two that
    // add a reel only while the ring can take one.
    void RefreshBonusUI();
    // Coins from the sold rolls' screen position (x, y in canvas pixels) to the header's coin:
    // five a roll, 5 to 25.
    void SellBtnFlow(int rollCount, glm::vec3 screenPosition);
    void SetBtnFlowVisibility(bool state);
    // The sell button's grey cover shows while there is nothing to sell.
    void SetBtnFlowState(bool state);
    void SetTapToSpeedUpVisibility(bool state);
    void SetSell5xButtonVisibility(bool state);
    bool GetSell5xButtonVisibility() const;
    void SetSell5xButtonText(const std::string& text);
    void SetSell5xFill(float fillAmount);
    // Null past the end of the list.
    UIBonusStateItem* GetUIBonusStateItem(int index) const;
    GameObject* GetUIBonusButton(int index) const;
    void SetAutoClickUI(bool active);

    // Handlers bound to the widgets. Those marked GAME-only do nothing before the game runs.
    void OnDown_Touch(glm::vec2 position); // GAME-only
    void OnUp_Touch() {}
    void OnClick_Sell();                   // GAME-only
    void OnClick_Sell5X();                 // GAME-only
    void OnClick_AddRope();                // GAME-only
    void OnClick_FreeAddRope();
    void OnClick_MergeRope();              // GAME-only
    void OnClick_FreeMergeRope();
    void OnClick_IncomeUpgrade();          // GAME-only
    void OnClick_FreeIncomeUpgrade();
    void OnClick_2X();
    void OnClick_AutoClick();
    void OnClick_AddNewColorRope();
    void OnClick_SpeedUp();
    void OnClick_SpecialRope();
    void OnClick_MyRopes();
    void OnClick_MyRopesExit();
    void OnClick_Settings();
    void OnClick_ExitSettings();
    // The way into the knitting mode.
    void OnClick_Knitting();
    // Opens the map panel.
    void OnClick_NewMap();

private:
    static bool IsGameRunning();
    // The observers and the events of the game's parts, each to the operation that shows it.
    void FollowTheGame();
    void OnBonusStarted(int slot, int seconds);
    void OnBonusEnded(int slot);
    void OnX5SellOpened(int multiplier);
    Routine ICheckForTouchDownWarningShow();

    // Removed when the menu goes, if the parts are still there.
    std::vector<Subscription> subscriptions;
};
} // namespace UI
