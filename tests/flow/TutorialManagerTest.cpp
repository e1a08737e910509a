/*
 * Plays a new player's first moves and checks which arrow or button the menu shows after each.
 * LineWorld(true) begins with the tutorial running, while a plain LineWorld begins past it. The
 * tutorial follows money and reels as frames go by, so a change is stepped before it is checked.
 * It ends with the first merge or on leaving the first map, and the last test makes sure that it
 * stays ended.
 */
#include <gtest/gtest.h>

#include "economy/CoinManager.h"
#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "flow/MainLevelManager.h"
#include "flow/TutorialManager.h"
#include "support/LineWorld.h"
#include "ui/MenuGame.h"
#include "upgrades/BonusManager.h"

namespace
{
UI::MenuGame& Menu()
{
    return *UI::MenuGame::Instance;
}

// Adds the difference to what is held, which is negative when the amount is lower: from $15 to $4
// it adds -11.
void SetMoney(double amount)
{
    CoinManager::Instance->AddCoin(amount - CoinManager::Instance->Money);
}

// Worked out anew at each call, because the price follows the stored merge level.
double MergePrice()
{
    return GameConfigManager::Instance->GetMergePrice(Utility::PrefUtility::GetMergeLevel());
}
} // namespace

TEST(TutorialManagerTest, ArrowsAndTheSellButtonFollowTheFirstMovesUntilTheFirstMerge)
{
    LineWorld line(true);
    TutorialManager& tutorial = *TutorialManager::Instance;
    ASSERT_TRUE(tutorial.IsTutorialActive);
    EXPECT_TRUE(Menu().ObjTutorialArrowAddRope->ActiveSelf());
    EXPECT_FALSE(Menu().ObjSellButton->ActiveSelf());

    // $4 is below the $10 that the sell button waits for, so the first reel can go in without
    // bringing the button up.
    SetMoney(4.0);
    line.AddReels({0});
    line.Step();
    EXPECT_FALSE(Menu().ObjTutorialArrowAddRope->ActiveSelf());
    EXPECT_TRUE(Utility::PrefUtility::GetIsTutorialDone()) << "stored as done with the first reel";
    line.Step(60 * 2);
    EXPECT_FALSE(Menu().ObjSellButton->ActiveSelf()) << "the stored money is below 10";
    SetMoney(10.0);
    // A quarter second is 15 frames at 60 a second; the sixteenth leaves room for a check made
    // once in that time.
    line.Step(16);
    EXPECT_TRUE(Menu().ObjSellButton->ActiveSelf()) << "within a quarter second of reaching 10";

    // Something to merge and its price exactly: the arrow; a little short: none, and the
    // tutorial goes on.
    line.AddReels({0, 0});
    SetMoney(MergePrice());
    line.Step(60 * 3);
    EXPECT_TRUE(Menu().ObjTutorialArrowMerge->ActiveSelf());
    SetMoney(MergePrice() - 1.0);
    // A short wait on purpose: the line goes on earning, and a longer one could make up the
    // missing dollar.
    line.Step(10);
    EXPECT_FALSE(Menu().ObjTutorialArrowMerge->ActiveSelf());
    EXPECT_TRUE(tutorial.IsTutorialActive);
    SetMoney(MergePrice());
    line.Step(10);
    EXPECT_TRUE(Menu().ObjTutorialArrowMerge->ActiveSelf());

    line.Line().MergeInputReel(nullptr);
    // Bounded at 600 frames, so that a merge that does not end fails the checks below instead of
    // hanging the test.
    for (int frame = 0; frame < 600 && line.Line().IsMerging(); ++frame)
        line.Step();
    line.Step(10);
    EXPECT_FALSE(tutorial.IsTutorialActive);
    EXPECT_FALSE(Menu().ObjTutorialArrowMerge->ActiveSelf());
}

TEST(TutorialManagerTest, APlayerWhoAddedTheFirstRopeIsNotGuidedAgain)
{
    LineWorld line;
    EXPECT_FALSE(TutorialManager::Instance->IsTutorialActive);
    EXPECT_FALSE(Menu().ObjTutorialArrowAddRope->ActiveSelf());
    EXPECT_TRUE(Menu().ObjSellButton->ActiveSelf());
}

// Each case leaves map 0 at another step of the tutorial, in a world of its own, and from there on
// all must behave alike.
TEST(TutorialManagerTest, LeavingTheFirstMapEndsTheTutorialForGoodAndTheSaleGoesOnWherever)
{
    struct Case
    {
        const char* what;
        std::vector<int> reels;
        // Money for the merge (the arrow shows), or $4 (the sell button waits for $10).
        bool mergeAffordable;
    };
    // Each step of the tutorial the player may leave at (unlocking is free here).
    const Case cases[] = {
        {"before the first rope", {}, false},
        {"before the sell button", {0}, false},
        {"under the merge arrow", {0, 0, 0}, true},
    };
    for (const Case& c : cases)
    {
        LineWorld line(true);
        SetMoney(4.0);
        line.AddReels(c.reels);
        line.Step();
        if (c.mergeAffordable)
        {
            SetMoney(MergePrice());
            line.Step(60 * 3);
            ASSERT_TRUE(Menu().ObjTutorialArrowMerge->ActiveSelf()) << c.what;
        }
        else
        {
            // Three seconds are far more than the button needs once the money suffices, so its
            // absence is due to the $4 and not to lateness.
            line.Step(60 * 3);
            ASSERT_FALSE(Menu().ObjSellButton->ActiveSelf()) << c.what;
        }
        TutorialManager& tutorial = *TutorialManager::Instance;
        ASSERT_TRUE(tutorial.IsTutorialActive) << c.what;
        Utility::PrefUtility::SetMapUnlocked(1, true);
        ASSERT_TRUE(LevelSystem::MainLevelManager::Instance->TravelToMap(1)) << c.what;

        // On map 1, with money for its merge: no arrow comes back.
        line.AddReels({0, 0, 0});
        SetMoney(10000.0);
        line.Step(60 * 2);
        EXPECT_FALSE(tutorial.IsTutorialActive) << c.what;
        EXPECT_TRUE(Utility::PrefUtility::GetIsTutorialDone()) << c.what << ": stored as done";
        EXPECT_FALSE(Menu().ObjTutorialArrowAddRope->ActiveSelf()) << c.what;
        EXPECT_FALSE(Menu().ObjTutorialArrowMerge->ActiveSelf()) << c.what << ": no arrow over map 1's merge";
        EXPECT_TRUE(Menu().ObjSellButton->ActiveSelf()) << c.what << ": the sell button is there";

        // The five-times sale, held while the tutorial ran, is offered on the map played.
        while (line.Line().RollCount() < 3)
            line.Output().Rotate(244.0f);
        // At least three rolls wait by now, and the offer gets six seconds to come up.
        line.Step(60 * 6);
        EXPECT_TRUE(Menu().GetSell5xButtonVisibility()) << c.what << ": the sale goes on";

        // Map 0 is where the arrows belong, so going back shows that the tutorial has really ended
        // and was not just hidden by the other map.
        ASSERT_TRUE(LevelSystem::MainLevelManager::Instance->TravelToMap(0)) << c.what;
        line.Step(60 * 2);
        EXPECT_FALSE(tutorial.IsTutorialActive) << c.what << ": back on map 0 the tutorial does not come back";
        EXPECT_FALSE(Menu().ObjTutorialArrowAddRope->ActiveSelf()) << c.what;
        EXPECT_FALSE(Menu().ObjTutorialArrowMerge->ActiveSelf()) << c.what;
    }
}
