/*
 * Exercises one upgrade button in a bare world, with a label, an overlay and a badge made by hand.
 * Its status decides whether a press calls the paid callback, the free one or neither, and whether
 * the label shows the price or MAX. The badge's delay is counted in frames, 60 to the second, so
 * the tests step to either side of that limit.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "support/TestWorld.h"
#include "ui/UIUpgradeItem.h"

namespace
{
using eStatus = UIUpgradeItem::eStatus;

class UIUpgradeItemTest : public ::testing::Test
{
protected:
    UIUpgradeItemTest()
    {
        GameObject& object = world.Create("Upgrade");
        item = &object.AddComponent<UIUpgradeItem>();
        // The world owns these objects; the fixture and the item only point at them, so they are
        // valid as long as `world` is.
        item->TxtPrice = &world.Create("TxtPrice", &object.GetTransform()).AddComponent<Text>();
        item->ObjDeactive = &world.Create("ObjDeactive", &object.GetTransform());
        item->ObjAds = &world.Create("ObjAds", &object.GetTransform());
        item->ObjAds->SetActive(false);
        item->Initialize([this] { ++paid; }, [this] { ++free; });
    }

    TestWorld world;
    UIUpgradeItem* item = nullptr;
    int paid = 0;
    int free = 0;
};
} // namespace

TEST_F(UIUpgradeItemTest, ThePressFollowsTheStatus)
{
    // No status has been set yet, so this first press covers the initial one, NONE.
    item->OnClick_Upgrade();
    item->SetStatus(eStatus::LOCKED);
    item->OnClick_Upgrade();
    item->SetStatus(eStatus::MAX);
    item->OnClick_Upgrade();
    EXPECT_EQ(paid + free, 0) << "NONE, LOCKED and MAX ignore presses";
    item->SetStatus(eStatus::READY);
    item->OnClick_Upgrade();
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(item->ObjDeactive->ActiveSelf());
}

TEST_F(UIUpgradeItemTest, TheBadgeShowsOneSecondIntoTheFreeVariantAndOnlyThenAPressIsFree)
{
    item->SetStatus(eStatus::LOCKED_AD_ENABLED);
    EXPECT_TRUE(item->ObjDeactive->ActiveSelf());
    // One frame short of the second: 59 frames show nothing, and the 60th brings the badge. The
    // early press must not be kept and paid later, hence the exact counts at the end.
    world.Step(59);
    item->OnClick_Upgrade();
    EXPECT_EQ(free, 0) << "no badge yet, no press";
    EXPECT_FALSE(item->IsAdsBadgeShown());
    world.Step();
    EXPECT_TRUE(item->IsAdsBadgeShown());
    item->OnClick_Upgrade();
    EXPECT_EQ(free, 1);
    EXPECT_EQ(paid, 0);
}

TEST_F(UIUpgradeItemTest, TheSameStatusTwiceKeepsTheBadgeAndItsDelay)
{
    item->SetStatus(eStatus::LOCKED_AD_ENABLED);
    world.Step(40);
    item->SetStatus(eStatus::LOCKED_AD_ENABLED);
    // 40 and 20 frames make the full 60. Had the repeated status restarted the delay, only 20
    // would have passed and the badge would still be hidden.
    world.Step(20);
    EXPECT_TRUE(item->IsAdsBadgeShown()) << "the delay was not restarted";
    item->SetStatus(eStatus::LOCKED_AD_ENABLED);
    EXPECT_TRUE(item->IsAdsBadgeShown());

    item->SetStatus(eStatus::LOCKED);
    EXPECT_FALSE(item->IsAdsBadgeShown());
    item->SetStatus(eStatus::LOCKED_AD_ENABLED);
    // 40 frames are fewer than 60, so the badge may only be seen here if time from the earlier run
    // was carried over.
    world.Step(40);
    EXPECT_FALSE(item->IsAdsBadgeShown()) << "through another status the delay starts over";
}

TEST_F(UIUpgradeItemTest, LeavingTheFreeVariantWithinTheSecondNeverShowsTheBadge)
{
    item->SetStatus(eStatus::LOCKED_AD_ENABLED);
    world.Step(30);
    item->SetStatus(eStatus::READY);
    // 90 frames have now passed since the free variant began, so a delay left running by the
    // status change would have shown the badge.
    world.Step(60);
    EXPECT_FALSE(item->IsAdsBadgeShown());
    item->OnClick_Upgrade();
    EXPECT_EQ(paid, 1);
}

TEST_F(UIUpgradeItemTest, MaxShowsOnTheLabelAndThePriceSetLastReturnsAfterIt)
{
    item->SetPrice(10.0);
    EXPECT_EQ(item->TxtPrice->Value, "$10");
    item->SetStatus(eStatus::MAX);
    EXPECT_EQ(item->TxtPrice->Value, "MAX");
    // A price set during MAX is remembered without touching the label. Leaving MAX then writes
    // 1500 and not the 10 from before.
    item->SetPrice(1500.0);
    EXPECT_EQ(item->TxtPrice->Value, "MAX");
    item->SetStatus(eStatus::LOCKED);
    EXPECT_EQ(item->TxtPrice->Value, "$1.50k");
}
