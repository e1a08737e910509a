/*
 * Plays the in-game menu on a running main scene: money, reels and touches go in, and the tests
 * read back button statuses, shown texts, panels and flying coins. The menu, the money and the
 * header are reached through Instance pointers of the scene, so a LineWorld has to exist before
 * any of them is used. Changes made straight on the ring are followed by RefreshUpgrades, which
 * works the button statuses out again. The timed parts (the idle hint, the ad badge) move only
 * when a test steps frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "economy/CoinManager.h"
#include "economy/GlobalVariables.h"
#include "economy/PrefUtility.h"
#include "effects/InGameAudioManager.h"
#include "engine/platform/AudioSource.h"
#include "engine/ui/Text.h"
#include "objectflow/ObjectFlow.h"
#include "support/LineWorld.h"
#include "flow/GameManager.h"
#include "flow/MainLevelManager.h"
#include "ui/MenuGame.h"
#include "ui/MainSceneMenuTransition.h"
#include "ui/MenuGlobals.h"
#include "ui/MenuSettings.h"
#include "ui/UIMyRopeElement.h"
#include "ui/UIUpgradeItem.h"

using UI::MenuGame;
using Utility::PrefUtility;
using eStatus = UIUpgradeItem::eStatus;

namespace
{
// Looked up at each call rather than kept, because every test loads a scene, and with it a menu,
// of its own.
MenuGame& Menu()
{
    return *MenuGame::Instance;
}

// The index is not checked: it must be 0 or more and below the number of upgrade buttons. The
// tests use 0 to 2, where 0 adds a rope and 1 merges.
eStatus StatusOf(int button)
{
    return Menu().UpgradeButtons[static_cast<std::size_t>(button)]->Status;
}
} // namespace

TEST(MenuGameTest, AFreshStartOffersTheFirstRopeAndLocksTheRest)
{
    LineWorld line;
    // The $15 of a first game covers the first price, $10, but neither $50 nor $100.
    EXPECT_EQ(StatusOf(0), eStatus::READY);
    EXPECT_EQ(Menu().UpgradeButtons[0]->TxtPrice->Value, "$10");
    EXPECT_EQ(StatusOf(1), eStatus::LOCKED);
    EXPECT_EQ(Menu().UpgradeButtons[1]->TxtPrice->Value, "$50");
    EXPECT_EQ(StatusOf(2), eStatus::LOCKED);
    EXPECT_EQ(Menu().UpgradeButtons[2]->TxtPrice->Value, "$100");
    EXPECT_TRUE(Menu().ObjSellButtonDeactive->ActiveSelf());
    EXPECT_EQ(UI::MenuGlobals::Instance->txtGold->Value, "$15");
    EXPECT_FALSE(Menu().ObjSettings->ActiveSelf());
    EXPECT_FALSE(Menu().MyRopesButton->ActiveSelf());
}

TEST(MenuGameTest, StatusesFollowMoneyAndTheLine)
{
    LineWorld line;
    CoinManager& coins = *CoinManager::Instance;
    // Brings the money to exactly 100 whatever it was: from 15 this adds 85. That is the price of
    // button 2, so the check below sits on the boundary.
    coins.AddCoin(100.0 - coins.Money);
    line.AddReels({0, 0, 0});
    Menu().RefreshUpgrades();
    EXPECT_EQ(StatusOf(2), eStatus::READY) << "money equal to the price is enough";
    EXPECT_EQ(StatusOf(1), eStatus::READY);

    line.Ring().RemoveInputReel(0);
    line.AddReels({0, 1, 2});
    // With this much money no price can be the reason for LOCKED, which leaves only the lack of a
    // merge.
    coins.AddCoin(10000.0);
    Menu().RefreshUpgrades();
    EXPECT_EQ(StatusOf(1), eStatus::LOCKED) << "nothing to merge: locked, not MAX, whatever the money";

    line.AddReels({3, 4, 5, 6, 7, 8, 9, 10, 11});
    Menu().RefreshUpgrades();
    EXPECT_EQ(StatusOf(0), eStatus::MAX) << "a full ring takes no rope";
    EXPECT_EQ(Menu().UpgradeButtons[0]->TxtPrice->Value, "MAX");
    EXPECT_EQ(StatusOf(1), eStatus::READY) << "a full ring can always merge";
}

TEST(MenuGameTest, TheHeaderShowsEveryChangeOfMoney)
{
    LineWorld line;
    // 15 + 1485 = 1500, which also takes the text over to its thousands form.
    CoinManager::Instance->AddCoin(1485.0);
    EXPECT_EQ(UI::MenuGlobals::Instance->txtGold->Value, "$1.50k");
}

TEST(MenuGameTest, AHeaderThatGoesBeforeTheMoneyTakesItselfOffIt)
{
    LineWorld line;
    ASSERT_EQ(CoinManager::Instance->MObserver, UI::MenuGlobals::Instance) << "the scene hands the header to the money";
    // No frame runs before the next check, so the header has to take itself off the money while it
    // is being destroyed.
    line.world.GetScene().DestroyImmediate(UI::MenuGlobals::Instance->GetGameObject());
    EXPECT_EQ(CoinManager::Instance->MObserver, nullptr) << "no pointer to the header is left behind";
    CoinManager::Instance->AddCoin(5.0);
    EXPECT_EQ(CoinManager::Instance->Money, 20.0) << "the money goes on with nothing to show it on";
}

TEST(MenuGameTest, ATouchSpeedsTheLineUpAndClosesTheSettingsButOnlyInTheGame)
{
    LineWorld line;
    Menu().OnClick_Settings();
    EXPECT_TRUE(Menu().ObjSettings->ActiveSelf());
    Menu().OnDown_Touch({270.0f, 480.0f});
    EXPECT_FALSE(Menu().ObjSettings->ActiveSelf());
    EXPECT_EQ(line.Line().RotateSpeedMultiplier(), 0.25f);

    // The settings still open in the MENU state, so a touch that was let through would show by
    // closing them.
    GameManager::Instance->GameState = GameManager::eState::MENU;
    Menu().OnClick_Settings();
    Menu().OnDown_Touch({270.0f, 480.0f});
    Menu().OnClick_Sell();
    EXPECT_TRUE(Menu().ObjSettings->ActiveSelf()) << "touches outside the game are ignored";
    EXPECT_EQ(line.Line().RotateSpeedMultiplier(), 0.25f);
}

TEST(MenuGameTest, TapsAndSalesReachTheLineThatStartedLast)
{
    LineWorld line;
    RopeSystemController& first = line.Line();
    // The map is unlocked before the travel, and the ASSERT stops the test if the travel is
    // refused, as the rest needs two lines.
    PrefUtility::SetMapUnlocked(1, true);
    ASSERT_TRUE(LevelSystem::MainLevelManager::Instance->TravelToMap(1));
    // Line() asks for the active line at each call, so the same call now gives another one. The
    // line left stays alive, which is why `first` can still be read below.
    RopeSystemController& second = line.Line();
    ASSERT_NE(&first, &second);
    Menu().OnDown_Touch({270.0f, 480.0f});
    EXPECT_EQ(second.RotateSpeedMultiplier(), 0.25f) << "the tap speeds up the line travelled to";
    EXPECT_EQ(first.RotateSpeedMultiplier(), 0.0f) << "and not the one left";
}

TEST(MenuGameTest, ASaleSendsFiveCoinsARollBetweenFiveAndTwentyFive)
{
    LineWorld line;
    // Five coins a roll, held between 5 and 25: 0 rolls are raised to 5, 3 give 15, and 7 would
    // give 35 but are cut to 25.
    const std::pair<int, std::size_t> cases[] = {{0, 5}, {1, 5}, {3, 15}, {7, 25}};
    for (const auto& [rolls, coins] : cases)
    {
        Menu().SellBtnFlow(rolls, {100.0f, 300.0f, 0.0f});
        // The count is that of the latest sale alone: the second case finds 5 coins, not 10,
        // though no frame has run in between.
        EXPECT_EQ(Menu().SellFlow->InFlight().size(), coins) << rolls << " rolls";
    }
    EXPECT_EQ(Menu().SellFlow->GetTransform().Position(), glm::vec3(100.0f, 300.0f, 0.0f));
}

TEST(MenuGameTest, TheRollsSellFromTheLineWithCoinsAndTheCoverComesBack)
{
    LineWorld line;
    line.AddReels({0, 0});
    // Turns the output reel directly instead of waiting for frames to wind the rope.
    for (int i = 0; i < 3; ++i)
        line.Output().Rotate(244.0f);
    EXPECT_FALSE(Menu().ObjSellButtonDeactive->ActiveSelf()) << "a roll part uncovers the sell button";
    Menu().OnClick_Sell();
    EXPECT_TRUE(Menu().ObjSellButtonDeactive->ActiveSelf());
    EXPECT_EQ(Menu().SellFlow->InFlight().size(), 5u);
}

TEST(MenuGameTest, TheHintShowsAfterEightIdleSecondsUnlessAutoTapOrTheArrowIsOn)
{
    LineWorld line;
    // With the 2 start-up frames this makes 472, about 7.9 s. The 70 that follow bring it to 542,
    // just over 9 s, which leaves room for a check made once a second.
    line.Step(60 * 8 - 10);
    EXPECT_FALSE(Menu().ObjTapToSpeedUp->ActiveSelf()) << "not before eight idle seconds";
    line.Step(70);
    EXPECT_TRUE(Menu().ObjTapToSpeedUp->ActiveSelf()) << "at most a second after the eighth idle second";
    Menu().OnDown_Touch({0.0f, 0.0f});
    line.Step(65);
    EXPECT_FALSE(Menu().ObjTapToSpeedUp->ActiveSelf()) << "hidden within a second of a touch";

    Menu().ObjTutorialArrowAddRope->SetActive(true);
    // Twelve seconds are well past the nine at most that the hint needs, so only the arrow can be
    // holding it back.
    line.Step(60 * 12);
    EXPECT_FALSE(Menu().ObjTapToSpeedUp->ActiveSelf());
    Menu().ObjTutorialArrowAddRope->SetActive(false);
    // LineWorld's destructor clears this global again, so it does not reach the next test.
    GlobalVariables::IsAutoClickActive = true;
    line.Step(120);
    EXPECT_FALSE(Menu().ObjTapToSpeedUp->ActiveSelf());
}

TEST(MenuGameTest, MyRopesUnlocksTheLevelsMadeSoFar)
{
    LineWorld line;
    line.AddReels({0, 2});
    Menu().OnClick_MyRopes();
    EXPECT_TRUE(Menu().ObjMyRopes->ActiveSelf());
    // An ASSERT, since elements 2 and 3 are indexed right after it.
    ASSERT_EQ(Menu().UIMyRopeElements.size(), 10u) << "collected although the panel was hidden";
    const UIMyRopeElement& two = *Menu().UIMyRopeElements[2];
    const UIMyRopeElement& three = *Menu().UIMyRopeElements[3];
    EXPECT_FALSE(two.Locked->ActiveSelf());
    EXPECT_TRUE(three.Locked->ActiveSelf());
    // Levels count from 0 in the code and from 1 on screen, so element 2 reads "Level 3". Its
    // price, 2 + 1.21 = 3.21, is shown with one decimal.
    EXPECT_EQ(two.TxtLevel->Value, "Level 3");
    EXPECT_EQ(two.TxtPrice->Value, "$3.2") << "2 + 1.1 squared";
    Menu().OnClick_MyRopesExit();
    EXPECT_FALSE(Menu().ObjMyRopes->ActiveSelf());
}

TEST(MenuGameTest, TheSoundSwitchStoresShowsAndAppliesTheSetting)
{
    LineWorld line;
    UI::MenuSettings& settings = *UI::MenuSettings::Instance;
    // Without this check an empty list would let the loop below pass without testing a source.
    ASSERT_EQ(settings.Sounds.size(), 3u);
    settings.OnClick_ChangeSoundState();
    EXPECT_FALSE(PrefUtility::GetSoundState());
    EXPECT_FALSE(GlobalVariables::IsSoundActive());
    EXPECT_TRUE(settings.imgSoundOff->ActiveSelf());
    EXPECT_FALSE(settings.imgSoundOn->ActiveSelf());
    for (const AudioSource* source : settings.Sounds)
        EXPECT_FALSE(source->IsEnabled);
    settings.OnClick_ChangeSoundState();
    EXPECT_TRUE(settings.Sounds[0]->IsEnabled);

    settings.OnClick_ChangeVibrationState();
    EXPECT_FALSE(GlobalVariables::IsHapticActive());
    EXPECT_TRUE(settings.imgVibrationOff->ActiveSelf());
    settings.OnClick_Exit();
    EXPECT_FALSE(Menu().ObjSettings->ActiveSelf());
}

TEST(MenuGameTest, SwitchingToTheShownPanelKeepsItsButtonsRoutinesRunning)
{
    LineWorld line;
    UIUpgradeItem& add = *Menu().UpgradeButtons[0];
    // This status starts the delay after which the ad badge shows. Panel 0 is already the shown
    // one, so activating it must not switch it off and on, which would stop that delay.
    add.SetStatus(eStatus::LOCKED_AD_ENABLED);
    UI::MainSceneMenuTransition::Instance->Activate(0);
    line.Step(61);
    EXPECT_TRUE(add.IsAdsBadgeShown()) << "the badge's delay was not stopped by the switch";
    EXPECT_TRUE(UI::MainSceneMenuTransition::Instance->Panels[0]->ActiveSelf());
}
