/*
 * Plays a simulated line through the opening moves and checks which arrows and buttons the menu
 * shows at each stage. The first test is one long sequence (first reel, money up to 10, a set to
 * merge with its price in hand, the merge), so every stage starts from the state the last one
 * left. The second starts where the tutorial is already over.
 */
#include <gtest/gtest.h>

#include "economy/CoinManager.h"
#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "flow/TutorialManager.h"
#include "support/LineWorld.h"
#include "ui/MenuGame.h"

namespace
{
UI::MenuGame& Menu()
{
    return *UI::MenuGame::Instance;
}

void SetMoney(float amount)
{
    // Adds the difference, so the balance ends at `amount` from above or below: with 12 in hand,
    // 10 adds -2.
    CoinManager::Instance->AddCoin(amount - CoinManager::Instance->Money);
}

float MergePrice()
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

    SetMoney(4.0f);
    line.AddReels({0});
    line.Step();
    EXPECT_FALSE(Menu().ObjTutorialArrowAddRope->ActiveSelf());
    EXPECT_TRUE(Utility::PrefUtility::GetIsTutorialDone()) << "stored as done with the first reel";
    line.Step(60 * 2);
    EXPECT_FALSE(Menu().ObjSellButton->ActiveSelf()) << "the stored money is below 10";
    SetMoney(10.0f);
    // At 60 frames a second a quarter second is 15 frames; the sixteenth leaves one to spare.
    line.Step(16);
    EXPECT_TRUE(Menu().ObjSellButton->ActiveSelf()) << "within a quarter second of reaching 10";

    // Something to merge and its price exactly: the arrow; a little short: none, and the
    // tutorial goes on.
    line.AddReels({0, 0});
    SetMoney(MergePrice());
    line.Step(60 * 3);
    EXPECT_TRUE(Menu().ObjTutorialArrowMerge->ActiveSelf());
    SetMoney(MergePrice() - 1.0f);
    line.Step(10);
    EXPECT_FALSE(Menu().ObjTutorialArrowMerge->ActiveSelf());
    EXPECT_TRUE(tutorial.IsTutorialActive);
    SetMoney(MergePrice());
    line.Step(10);
    EXPECT_TRUE(Menu().ObjTutorialArrowMerge->ActiveSelf());

    line.Line().MergeInputReel(nullptr);
    // The cap of 600 frames keeps a merge that never ends from hanging the test.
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
