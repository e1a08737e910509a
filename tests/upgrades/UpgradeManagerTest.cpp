/*
 * Plays the paid and free upgrades (rope, merge, income) in a simulated game and checks what they
 * leave behind: money, levels, the ring, the menu's buttons, the events sent and the log. A test
 * builds its AdsWorld first, then sets the levels and money, which live in PrefUtility and
 * CoinManager and not in the test. A free upgrade has two halves: the call or button press asks
 * for a video, and WatchVideo carries it through to its outcome. A merge also needs FinishMerge,
 * because its level is counted when its animation ends. Time is counted in stepped frames, 60 to
 * the second, and RemoteConfig values are cleared by the tests that set them.
 */
#include <functional>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "economy/CoinManager.h"
#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "economy/TextUtility.h"
#include "effects/UIFX_Text.h"
#include "flow/MainLevelManager.h"
#include "engine/ui/Text.h"
#include "support/AdsWorld.h"
#include "ui/FactoryPopup.h"
#include "ui/MenuGame.h"
#include "ui/UIExtraRopeOfferAfterMerge.h"
#include "ui/UIUpgradeItem.h"
#include "upgrades/BonusManager.h"
#include "upgrades/RewardedRequest.h"
#include "upgrades/UpgradeManager.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using Utility::PrefUtility;

namespace
{
// The instance is looked up at each call and dereferenced unchecked, so an AdsWorld must exist
// before this is used.
UpgradeManager& Upgrades()
{
    return *UpgradeManager::Instance;
}

// Goes through AddCoin with the difference, which may be negative: from 15 to 10 it adds -5. The
// amount must be finite, as AddCoin refuses a change that would leave the money no number.
void SetMoney(double amount)
{
    CoinManager::Instance->AddCoin(amount - CoinManager::Instance->Money);
}

// Steps until the merge is over, for at most 600 frames (ten seconds), so a merge that never ends
// fails the checks that follow instead of hanging the test. With no merge running it returns at
// once, which lets callers use it after any kind of upgrade.
void FinishMerge(LineWorld& line)
{
    for (int frame = 0; frame < 600 && line.Line().IsMerging(); ++frame)
        line.Step();
}

// A free merge of three new first-level reels; `asked` runs once the extra-rope offer has had
// its time to ask; then the ring is put back and the free merge's wait runs out.
void FreeMergeOfThree(AdsWorld& ads, const std::function<void()>& asked = [] {})
{
    ads.AddReels({0, 0, 0});
    Upgrades().OnFreeMergeRopes();
    ads.WatchVideo();
    FinishMerge(ads);
    // 90 frames are a second and a half after the merge's end; `asked` has to run before the long
    // wait below, while the log still tells of this merge alone.
    ads.Step(90);
    asked();
    // Three reels of level 0 became one of level 1; with it gone, the next call starts from the
    // same ring and merges do not pile up.
    ads.Line().RemoveInputReel(1);
    // 31 seconds. A call made before the cooldown is over would find the free merge withdrawn, and
    // the callers' count of merges would no longer match the merge level.
    ads.Step(60 * 31);
}
} // namespace

// The first rope costs 10 and the second 20.1. Holding exactly 10 tests the boundary of the price
// check, and the empty wallet it leaves makes the second purchase a refusal.
TEST(UpgradeManagerTest, APaidRopeCostsItsPriceRaisesTheLevelAndSaves)
{
    AdsWorld ads;
    int ropeAdds = 0;
    // Added before the purchase so that it hears it: the ring then holds one reel in total, of
    // level 0. The counter proves that the listener ran at all, since expectations inside a
    // callback never called would pass unnoticed.
    Upgrades().onRopeAdd.AddListener([&](int total, int level) {
        EXPECT_EQ(total, 1);
        EXPECT_EQ(level, 0);
        ++ropeAdds;
    });
    SetMoney(10.0);
    Upgrades().OnAdd();
    EXPECT_EQ(CoinManager::Instance->Money, 0.0) << "money equal to the price is enough";
    EXPECT_EQ(PrefUtility::GetAddLevel(), 1);
    EXPECT_THAT(ads.Levels(), ElementsAre(0));
    EXPECT_EQ(ropeAdds, 1);
    EXPECT_THAT(ads.Events(), ElementsAre("Bt_AddRope"));
    Upgrades().OnAdd();
    EXPECT_EQ(PrefUtility::GetAddLevel(), 1) << "$20.1 is not affordable with nothing";
}

TEST(UpgradeManagerTest, NothingIsBoughtOrChargedWhileAMergeRuns)
{
    AdsWorld ads;
    ads.AddReels({0, 0, 0});
    // Far more than the prices asked, so a refusal below can only come from the running merge and
    // not from a lack of money.
    SetMoney(100000.0);
    Upgrades().OnMerge();
    ASSERT_TRUE(ads.Line().IsMerging());
    // Read after OnMerge, whose own price is already taken, so any later difference would be a
    // charge for one of the three refused presses.
    const double during = CoinManager::Instance->Money;
    Upgrades().OnAdd();
    Upgrades().OnMerge();
    Upgrades().OnIncomeUpgrade();
    EXPECT_EQ(CoinManager::Instance->Money, during);
    FinishMerge(ads);
    EXPECT_EQ(PrefUtility::GetMergeLevel(), 1);
    EXPECT_EQ(PrefUtility::GetIncomeLevel(), 0);
    EXPECT_TRUE(ads.world.log.Contains("Merged. newLevel:1"));
    EXPECT_TRUE(ads.world.log.Contains("HIGH SCORE!!"));
    // The refused presses send no button event either: there is one Bt_MergeRopes for two calls of
    // OnMerge, and none for the rope or the income upgrade.
    EXPECT_THAT(ads.Events(), ElementsAre("Bt_MergeRopes", "level_completed"));
}

TEST(UpgradeManagerTest, AMergeThatMakesNoNewHighestLevelIsNoHighScore)
{
    AdsWorld ads;
    // The three reels of level 1 merge into one of level 2, which the ring already held, so the
    // highest level stays 2. In the test above, three of level 0 make a 1 where the highest was 0,
    // and that is a high score.
    ads.AddReels({2, 1, 1, 1});
    SetMoney(1000.0);
    Upgrades().OnMerge();
    FinishMerge(ads);
    EXPECT_FALSE(ads.world.log.Contains("HIGH SCORE!!"));
}

// The order matters as much as the names: the click, the watched video, the reward given for it,
// then the completed level. ElementsAre also fails on an extra or repeated event.
TEST(UpgradeManagerTest, AWatchedFreeMergeSendsItsEventsInOrder)
{
    AdsWorld ads;
    ads.AddReels({0, 0, 0});
    Upgrades().OnFreeMergeRopes();
    ads.WatchVideo();
    FinishMerge(ads);
    EXPECT_THAT(ads.Events(), ElementsAre("RW_Click_MergeRopes", "watched_rewarded", "RW_MergeRopes", "level_completed"));
}

TEST(UpgradeManagerTest, EachFreeUpgradeComesBackAfterItsOwnCooldown)
{
    struct Case
    {
        const char* what;
        void (UpgradeManager::*use)();
        UpgradeKind kind;
        // In seconds; the steps below turn it into frames.
        int cooldown;
    };
    // Three different times, so that one read in place of another shows.
    const Case cases[] = {
        {"a free rope", &UpgradeManager::OnFreeAddRope, UpgradeKind::AddRope, 10},
        {"a free merge", &UpgradeManager::OnFreeMergeRopes, UpgradeKind::Merge, 20},
        {"a free income upgrade", &UpgradeManager::OnFreeIncome, UpgradeKind::Income, 40},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AdsWorld ads;
        ads.AddReels({0, 0, 0});
        GameConfigManager& config = *GameConfigManager::Instance;
        // All three are set in each case, not just the one under test. A free merge that read the
        // rope's 10 would be back at 19 seconds, and one that read the income's 40 would still be
        // missing at 21; both would fail below.
        config.FreeAddRopeDisableTimeAfterUse = cases[0].cooldown;
        config.FreeMergeRopesDisableTimeAfterUse = cases[1].cooldown;
        config.FreeIncomeDisableTimeAfterUse = cases[2].cooldown;
        (Upgrades().*c.use)();
        ads.WatchVideo();
        EXPECT_FALSE(Upgrades().IsFreeAvailable(c.kind));
        // For the rope's 10 seconds this is 540 frames, one second before the end. The 120 frames
        // after the next check bring it to 11 seconds, one past it, so the test does not depend on
        // the exact frame at which the cooldown ends.
        ads.Step(60 * (c.cooldown - 1));
        EXPECT_FALSE(Upgrades().IsFreeAvailable(c.kind)) << "a second short";
        ads.Step(60 * 2);
        EXPECT_TRUE(Upgrades().IsFreeAvailable(c.kind));
    }
}

// Presses the real menu button twice. The first press must give a level and take the video off the
// button; the second falls within the cooldown and must neither give a level nor play a video.
TEST(UpgradeManagerTest, AFreeUpgradeLeavesItsButtonWithItsVideoAndASecondPressGivesNothing)
{
    struct Case
    {
        const char* what;
        std::size_t button;
        int (*level)();
    };
    const Case cases[] = {
        {"a free rope", 0, &PrefUtility::GetAddLevel},
        {"a free merge", 1, &PrefUtility::GetMergeLevel},
        {"a free income upgrade", 2, &PrefUtility::GetIncomeLevel},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AdsWorld ads;
        // A line that stands still pays nothing, so the only refreshes are the upgrades' own,
        // as between two payouts of an idle line.
        GameConfigManager::Instance->DefaultRotatingSpeed = 0.0f;
        ads.AddReels({0, 0, 0});
        // Levels at which each free variant is offered, and no money for the paid ones.
        PrefUtility::SetAddLevel(6);
        PrefUtility::SetMergeLevel(2);
        PrefUtility::SetIncomeLevel(1);
        SetMoney(0.0);
        // The button keeps the status of its last refresh, so it has to be refreshed once the
        // levels and money are set. After the press no refresh is called here on purpose: the
        // upgrade has to bring its own.
        UI::MenuGame::Instance->RefreshUpgrades();
        UIUpgradeItem& button = *UI::MenuGame::Instance->UpgradeButtons[c.button];
        ASSERT_EQ(button.Status, UIUpgradeItem::eStatus::LOCKED_AD_ENABLED);
        const int before = c.level();
        // One whole press, video and animation included. The merge case needs the last step,
        // because its level rises only when the merge ends; for the other two it does nothing.
        auto press = [&] {
            button.OnClick_Upgrade();
            ads.WatchVideo();
            FinishMerge(ads);
        };
        ads.Step(61);
        press();
        ASSERT_EQ(c.level(), before + 1) << "the video gave its level";
        EXPECT_NE(button.Status, UIUpgradeItem::eStatus::LOCKED_AD_ENABLED)
            << "the button loses its video as the reward is given, not at a later refresh";

        // Waits up to ten seconds for the next video to load. Without it the second press could
        // fail merely for want of a video, and the test would say nothing about the cooldown.
        for (int frame = 0; frame < 600 && !ads.Network().IsRewardedAvailable(); ++frame)
            ads.Step();
        ASSERT_TRUE(ads.Network().IsRewardedAvailable()) << "the next video is there to be played";
        press();
        EXPECT_EQ(c.level(), before + 1) << "a press within the cooldown gives nothing";
        // The one video counted is the first press's.
        EXPECT_EQ(ads.Network().RewardedShown(), 1) << "and plays no video";
    }
}

TEST(UpgradeManagerTest, AFullRingIsMergedForMoneyOrAVideoOnlyWhenTheMergeWouldChangeIt)
{
    struct Case
    {
        const char* what;
        // The twelfth reel's level, from the table's size, beside eleven reels of that level
        // (what three of the last colour merge into, and never merged themselves).
        int lastReel;
        bool mergeable;
    };
    const Case cases[] = {
        {"one reel of the last colour is lifted", -1, true},
        {"twelve reels past the last colour have nothing to merge", 0, false},
        {"nor have they with the special rope among them", 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const bool paid : {true, false})
        {
            SCOPED_TRACE(paid ? "for money" : "for a video");
            AdsWorld ads;
            // Levels count from 0, so the number of colours is itself the first level past the
            // last colour.
            const int pastLastColour = GameConfigManager::Instance->RopeReelMaterialsCount();
            std::vector<int> ring(11, pastLastColour);
            ring.push_back(pastLastColour + c.lastReel);
            ads.AddReels(ring);
            // Only a full ring is of interest here: with room left, the state under test would not
            // have been reached and the rest would prove nothing.
            ASSERT_FALSE(ads.Line().IsReelAddable()) << "the ring is full";
            // Money for the paid merge, or none and a merge level at which the free one is offered.
            PrefUtility::SetMergeLevel(paid ? 0 : 2);
            SetMoney(paid ? 1000.0 : 0.0);
            UI::MenuGame::Instance->RefreshUpgrades();
            using eStatus = UIUpgradeItem::eStatus;
            // The same merge shows as READY when it can be paid for and as LOCKED_AD_ENABLED when
            // only a video can buy it; with nothing to merge, both come down to LOCKED.
            const eStatus offered = paid ? eStatus::READY : eStatus::LOCKED_AD_ENABLED;
            const UIUpgradeItem& merge = *UI::MenuGame::Instance->UpgradeButtons[1];
            EXPECT_EQ(merge.Status, c.mergeable ? offered : eStatus::LOCKED)
                << "the button offers the merge exactly when there is one";

            const double money = CoinManager::Instance->Money;
            (Upgrades().*(paid ? &UpgradeManager::OnMerge : &UpgradeManager::OnFreeMergeRopes))();
            // The paid runs start at merge level 0, hence the price of level 0. A free merge, or
            // one that cannot be made, must leave the money untouched.
            const double charged = paid && c.mergeable ? GameConfigManager::Instance->GetMergePrice(0) : 0.0;
            EXPECT_EQ(CoinManager::Instance->Money, money - charged) << "charged only for a merge made";
            // Called in the paid runs and the refused ones too, where no video was asked for; the
            // count of videos shown then has to stay 0.
            ads.WatchVideo();
            FinishMerge(ads);
            EXPECT_EQ(ads.Network().RewardedShown(), !paid && c.mergeable ? 1 : 0)
                << "no video is played for nothing";
            // In the mergeable case the reel one level below the others is lifted to theirs, which
            // gives twelve alike. Otherwise the ring must come back exactly as it was built.
            EXPECT_EQ(ads.Levels(), c.mergeable ? std::vector<int>(12, pastLastColour) : ring);
            EXPECT_EQ(PrefUtility::GetMergeLevel(), (paid ? 0 : 2) + (c.mergeable ? 1 : 0));
        }
    }
}

// The offer is valid at the press but no longer when the video ends, so the reward has to be
// checked again at that moment. The player gets a message, while the level, the cooldown and the
// ring stay as if the video had not been watched.
TEST(UpgradeManagerTest, AFreeVideoThatEndsWithNothingLeftToGiveSaysWhyAndLeavesTheVariantOffered)
{
    struct Case
    {
        const char* what;
        // Builds the ring of the press; returns the ring it is to leave the video with.
        std::vector<int> (*ring)(AdsWorld&);
        // What changes the ring while the video plays, if the game itself does not.
        void (*duringVideo)(AdsWorld&);
        std::size_t button;
        UpgradeKind kind;
        int (*level)();
        const char* message;
        UIUpgradeItem::eStatus statusAfter;
    };
    const Case cases[] = {
        {"a free merge, the special rope that gave a full ring its lift ending while it plays",
         [](AdsWorld& ads) {
             // One reel of each colour and one past the last: eleven, none of a kind.
             std::vector<int> ring;
             // The bound is inclusive: levels 0 to the number of colours, one more reel than there
             // are colours. No level occurs twice, so only the special rope, which takes the
             // twelfth place, makes a merge possible.
             for (int level = 0; level <= GameConfigManager::Instance->RopeReelMaterialsCount(); ++level)
                 ring.push_back(level);
             ads.AddReels(ring);
             BonusManager::Instance->OnAddSpecialRope();
             ads.WatchVideo();
             // 20 seconds of the special rope's time pass here, which leaves it ten; the merge's
             // video of 15 seconds then ends after it.
             ads.Step(60 * 20);
             // The merge's video outlasts the special rope's last ten seconds.
             ads.Network().VideoSeconds = 15.0;
             // The ring as it was before the special rope joined, which is what must remain once
             // that rope is gone.
             return ring;
         },
         [](AdsWorld&) {}, 1, UpgradeKind::Merge, &PrefUtility::GetMergeLevel,
         UpgradeManager::NothingToMergeMessage, UIUpgradeItem::eStatus::LOCKED},
        {"a free rope, the ring filling while it plays",
         [](AdsWorld& ads) {
             // Eleven reels leave one place. duringVideo fills it, so the twelve expected
             // afterwards include that reel and none from the free rope.
             ads.AddReels(std::vector<int>(11, 0));
             return std::vector<int>(12, 0);
         },
         [](AdsWorld& ads) { ads.Line().AddNewInputReel(0); }, 0, UpgradeKind::AddRope,
         &PrefUtility::GetAddLevel, RewardedRequest::NoRoomMessage, UIUpgradeItem::eStatus::MAX},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AdsWorld ads;
        // A line that stands still pays nothing, so the only refreshes of the buttons are
        // those that come with a change of the ring or an upgrade.
        GameConfigManager::Instance->DefaultRotatingSpeed = 0.0f;
        // Levels at which each free variant is offered, and no money for the paid ones.
        PrefUtility::SetAddLevel(6);
        PrefUtility::SetMergeLevel(2);
        SetMoney(0.0);
        const std::vector<int> ringAfter = c.ring(ads);
        for (int frame = 0; frame < 600 && !ads.Network().IsRewardedAvailable(); ++frame)
            ads.Step();
        UI::MenuGame::Instance->RefreshUpgrades();
        UIUpgradeItem& button = *UI::MenuGame::Instance->UpgradeButtons[c.button];
        ASSERT_EQ(button.Status, UIUpgradeItem::eStatus::LOCKED_AD_ENABLED) << "offered for a video at the press";
        const int before = c.level();
        ads.Step(61);

        button.OnClick_Upgrade();
        // The change of the ring must fall between the press and the reward, so the video has to
        // be playing before duringVideo runs.
        ASSERT_TRUE(ads.Network().IsShowingRewarded());
        c.duringVideo(ads);
        ads.WatchVideo();
        FinishMerge(ads);
        EXPECT_TRUE(ads.MessageShown(c.message)) << "the watched video says why it gave nothing";
        EXPECT_EQ(ads.Levels(), ringAfter) << "nothing given";
        EXPECT_EQ(c.level(), before) << "nothing counted";
        EXPECT_TRUE(Upgrades().IsFreeAvailable(c.kind)) << "no cooldown for a video that gave nothing";
        // Read without a refresh by the test: the button must already have followed the ring, or
        // it would still show the video badge it had at the press.
        EXPECT_EQ(button.Status, c.statusAfter) << "the button shows what the ring offers now, with no video badge";
        EXPECT_THAT(ads.Events(), Not(Contains("RW_MergeRopes"))) << "no event of a merge made";
    }
}

TEST(UpgradeManagerTest, AFreeRopeRaisesTheLevelLikeAPaidOneAndTheMenuOffersIt)
{
    AdsWorld ads;
    PrefUtility::SetAddLevel(6);
    // With no money, the video is the only way to the rope, so the status is LOCKED_AD_ENABLED now
    // and plain LOCKED once the free variant is cooling down.
    SetMoney(0.0);
    UI::MenuGame::Instance->RefreshUpgrades();
    UIUpgradeItem& add = *UI::MenuGame::Instance->UpgradeButtons[0];
    EXPECT_EQ(add.Status, UIUpgradeItem::eStatus::LOCKED_AD_ENABLED);
    ads.Step(61);
    add.OnClick_Upgrade();
    ads.WatchVideo();
    EXPECT_EQ(PrefUtility::GetAddLevel(), 7);
    EXPECT_THAT(ads.Levels(), ElementsAre(0));
    EXPECT_FALSE(Upgrades().IsFreeAvailable(UpgradeKind::AddRope));
    EXPECT_THAT(ads.Events(), ElementsAre("watched_rewarded")) << "the free rope sends nothing of its own";
    UI::MenuGame::Instance->RefreshUpgrades();
    EXPECT_EQ(add.Status, UIUpgradeItem::eStatus::LOCKED) << "cooling down";
}

// Two ways to get no reward: no video to show, which brings up a message, and a video that fails,
// which sends the failure event after the click. Neither raises a level, and the failed one starts
// no cooldown, so the player can try again at once.
TEST(UpgradeManagerTest, NoVideoShowsTheMessageAndACancelledOneSendsOnlyItsFailure)
{
    AdsWorld ads;
    ads.Network().RewardedMode = TestAdNetwork::eRewardedMode::NONE;
    Upgrades().OnFreeAddRope();
    EXPECT_TRUE(ads.MessageShown("AD IS NOT READY!"));
    EXPECT_TRUE(ads.Events().empty());
    EXPECT_EQ(PrefUtility::GetAddLevel(), 0);

    ads.Network().RewardedMode = TestAdNetwork::eRewardedMode::FAILED;
    Upgrades().OnFreeIncome();
    ads.WatchVideo();
    EXPECT_THAT(ads.Events(), ElementsAre("RW_Click_IncomeUpgrade", "RW_Fail_IncomeUpgrade"));
    EXPECT_EQ(PrefUtility::GetIncomeLevel(), 0);
    EXPECT_TRUE(Upgrades().IsFreeAvailable(UpgradeKind::Income));
}

TEST(UpgradeManagerTest, TheIncomeUpgradeRaisesTheLevelWithItsRing)
{
    AdsWorld ads;
    // Exactly the price of the first income upgrade, so the wallet ends at 0.
    SetMoney(100.0);
    Upgrades().OnIncomeUpgrade();
    EXPECT_EQ(PrefUtility::GetIncomeLevel(), 1);
    EXPECT_EQ(CoinManager::Instance->Money, 0.0);
    EXPECT_THAT(ads.Events(), ElementsAre("Bt_IncomeUpgrade"));
}

TEST(UpgradeManagerTest, TheExtraRopeOfferAsksFromItsMergeLevelEveryFourthMergeAndRetriesWhenItCannotOpen)
{
    // A player whose merge level is 3, with popups allowed at any time: the session's fourth
    // merge makes level 7, one short of the offer's 8, and the fifth makes 8.
    RemoteConfig::GetInstance().Activate({{"PopupPeriod", "0"}});
    AdsWorld ads;
    // Activated again now that the world is built, with Initialize after it so that the config
    // starts from these values.
    RemoteConfig::GetInstance().Activate({{"PopupPeriod", "0"}});
    GameConfigManager::Instance->Initialize();
    PrefUtility::SetMergeLevel(3);
    std::vector<int> asksAfterMerge;
    for (int merge = 1; merge <= 10; ++merge)
    {
        // Cleared for each merge, so an ask found in the log belongs to this merge and not to an
        // earlier one.
        ads.world.log.Clear();
        FreeMergeOfThree(ads, [&] {
            if (ads.world.log.Contains("IAskForExtraRope"))
                asksAfterMerge.push_back(merge);
        });
    }
    // Merge 5 opens the offer; merge 9 finds the last popup was an offer and cannot open
    // another, so merge 10 asks again.
    EXPECT_THAT(asksAfterMerge, ElementsAre(5, 9, 10));
    EXPECT_TRUE(Upgrades().TryExstraRopeOfferNextMerge);
    EXPECT_EQ(Upgrades().ExtraRopeOfferPeriodCheck, 6);
    // RemoteConfig is a singleton that outlives the AdsWorld; left set, the popup period of 0
    // would carry over into the tests that run next.
    RemoteConfig::GetInstance().Activate({});
}

TEST(UpgradeManagerTest, TheExtraRopeOfferIsPutOffWhileTheWelcomeBackPopupIsOpen)
{
    RemoteConfig::GetInstance().Activate({{"PopupPeriod", "0"}});
    AdsWorld ads;
    RemoteConfig::GetInstance().Activate({{"PopupPeriod", "0"}});
    GameConfigManager::Instance->Initialize();
    // Already past the offer's level of 8, so the level holds nothing back and only the count of
    // merges decides: three merges pass here, and the fourth is the one that asks.
    PrefUtility::SetMergeLevel(10);
    for (int done = 0; done < 3; ++done)
        FreeMergeOfThree(ads);
    const Ref<GameObject> welcome(FactoryPopup::Instance->OfflineEarningsPopup(3600, 14400, 5.0));
    FreeMergeOfThree(ads);
    EXPECT_TRUE(FactoryPopup::Instance->IsHoldingPopupsOff()) << "the fourth merge's offer did not open over it";
    EXPECT_TRUE(Upgrades().TryExstraRopeOfferNextMerge) << "it is put off to the next merge";

    // With the welcome popup gone, the fifth merge opens the offer at once. It is the put-off ask
    // that does this, as another full round of four merges has not passed.
    ads.world.GetScene().DestroyImmediate(*welcome.Get());
    FreeMergeOfThree(ads);
    EXPECT_TRUE(FactoryPopup::Instance->IsPopUpActive() && FactoryPopup::Instance->IsLastPopupExtraRope());
    RemoteConfig::GetInstance().Activate({});
}

TEST(UpgradeManagerTest, ClaimingTheExtraRopeAddsItsLevelAndClosesThePopup)
{
    AdsWorld ads;
    ads.AddReels({0});
    // The 4 is the level of the reel offered, and it is the level that joins the ring when the
    // offer is claimed.
    GameObject& popup = FactoryPopup::Instance->ExtraRopeOfferAfterMerge(4);
    Ref<GameObject> handle(popup);
    popup.GetComponent<UIExtraRopeOfferAfterMerge>()->OnClick_Claim();
    ads.WatchVideo();
    // One more frame before the handle is read, which turns false once the popup's object is
    // destroyed.
    ads.Step();
    EXPECT_FALSE(handle);
    EXPECT_THAT(ads.Levels(), ElementsAre(0, 4));
    EXPECT_EQ(PrefUtility::GetAddLevel(), 1) << "it counts as an added rope";
    EXPECT_THAT(ads.Events(), ElementsAre("RW_Click_AddRope", "watched_rewarded", "RW_AddRope"));
}

// Two separate limits must show as MAX: a price too large for a double, and a level that is
// already the largest int, where one more step would overflow.
TEST(UpgradeManagerTest, AStepPastEveryNumberOrPastTheLastLevelShowsMaxAndNeitherMoneyNorAVideoBuysIt)
{
    constexpr int Last = std::numeric_limits<int>::max();
    struct Case
    {
        const char* what;
        std::size_t button;
        // The config field that sets this upgrade's price growth. With 1e200 the growth at level 2
        // is 1e400, beyond the largest double of about 1.8e308; with 1 the price stays finite, so
        // only the level's own limit can give MAX.
        double GameConfigManager::*exponential;
        // 1e200: the price overflows at level 2; 1: it stays a number at every level.
        double growth;
        int level;
        bool (*setLevel)(int);
        int (*getLevel)();
        void (UpgradeManager::*paid)();
        void (UpgradeManager::*free)();
    };
    const Case cases[] = {
        {"a rope whose price overflows", 0, &GameConfigManager::ExponentialAddRopePrice, 1e200, 2, &PrefUtility::SetAddLevel,
         &PrefUtility::GetAddLevel, &UpgradeManager::OnAdd, &UpgradeManager::OnFreeAddRope},
        {"a merge whose price overflows", 1, &GameConfigManager::ExponentialMergePrice, 1e200, 2,
         &PrefUtility::SetMergeLevel, &PrefUtility::GetMergeLevel, &UpgradeManager::OnMerge,
         &UpgradeManager::OnFreeMergeRopes},
        {"an income upgrade whose price overflows", 2, &GameConfigManager::ExponentialIncomePrice, 1e200, 2,
         &PrefUtility::SetIncomeLevel, &PrefUtility::GetIncomeLevel, &UpgradeManager::OnIncomeUpgrade,
         &UpgradeManager::OnFreeIncome},
        {"a rope at the last level", 0, &GameConfigManager::ExponentialAddRopePrice, 1.0, Last, &PrefUtility::SetAddLevel,
         &PrefUtility::GetAddLevel, &UpgradeManager::OnAdd, &UpgradeManager::OnFreeAddRope},
        {"a merge at the last level", 1, &GameConfigManager::ExponentialMergePrice, 1.0, Last, &PrefUtility::SetMergeLevel,
         &PrefUtility::GetMergeLevel, &UpgradeManager::OnMerge, &UpgradeManager::OnFreeMergeRopes},
        {"an income upgrade at the last level", 2, &GameConfigManager::ExponentialIncomePrice, 1.0, Last,
         &PrefUtility::SetIncomeLevel, &PrefUtility::GetIncomeLevel, &UpgradeManager::OnIncomeUpgrade,
         &UpgradeManager::OnFreeIncome},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AdsWorld ads;
        GameConfigManager& config = *GameConfigManager::Instance;
        // Money for any price that is a number, and every free variant offered.
        SetMoney(1e300);
        config.FreeAddRopeEnablingLevel = 0;
        config.*c.exponential = c.growth;
        c.setLevel(c.level);
        // Three alike, so that there is a merge to make and room for a rope: MAX cannot come from
        // the ring here.
        ads.AddReels({0, 0, 0});
        UI::MenuGame::Instance->RefreshUpgrades();
        const UIUpgradeItem& button = *UI::MenuGame::Instance->UpgradeButtons[c.button];
        EXPECT_EQ(button.Status, UIUpgradeItem::eStatus::MAX) << "no price to pay, and no step to make";
        EXPECT_EQ(button.TxtPrice->Value, "MAX");

        (Upgrades().*c.paid)();
        (Upgrades().*c.free)();
        ads.WatchVideo();
        FinishMerge(ads);
        EXPECT_EQ(CoinManager::Instance->Money, 1e300) << "nothing paid";
        EXPECT_EQ(ads.Network().RewardedShown(), 0) << "no video asked for";
        EXPECT_EQ(ads.Levels(), std::vector<int>({0, 0, 0})) << "nothing given";
        EXPECT_EQ(c.getLevel(), c.level);
    }
}

TEST(UpgradeManagerTest, MoneyStaysANumberAndAGainPastTheLargestAmountFillsTheWallet)
{
    AdsWorld ads;
    SetMoney(1000.0);
    // A change that would make the money no number is refused, and no label shows one.
    const int errorsBefore = ads.world.log.ErrorCount();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Only these two are refused, each with one error in the log. Positive infinity is missing on
    // purpose: it counts as a gain past the largest amount and is tested below.
    for (const double wild : {-infinity, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(CoinManager::Instance->AddCoin(wild));
    EXPECT_EQ(CoinManager::Instance->Money, 1000.0);
    EXPECT_EQ(PrefUtility::GetMoney(), 1000.0);
    EXPECT_EQ(ads.world.log.ErrorCount(), errorsBefore + 2);
    EXPECT_EQ(Utility::TextUtility::Dollars(infinity, "0"), "$---");

    // A gain past the largest amount is held there, as every sum of gains is.
    const double largest = std::numeric_limits<double>::max();
    // The 1000 already held is lost in rounding beside the largest double, so this gain alone
    // reaches the limit. The next would make the sum infinite and is held at the limit instead,
    // yet still reports success.
    CoinManager::Instance->AddCoin(largest);
    EXPECT_TRUE(CoinManager::Instance->AddCoin(largest));
    EXPECT_EQ(CoinManager::Instance->Money, largest) << "the second fills the wallet";
    EXPECT_TRUE(CoinManager::Instance->AddCoin(infinity));
    EXPECT_EQ(CoinManager::Instance->Money, largest);
    EXPECT_EQ(PrefUtility::GetMoney(), largest);
    EXPECT_EQ(ads.world.log.ErrorCount(), errorsBefore + 2) << "a full wallet is no fault";
    EXPECT_TRUE(CoinManager::Instance->Spend(1e308));
    // Exact equality is fair, as both sides come from the same single subtraction; about 8e307 is
    // left.
    EXPECT_EQ(CoinManager::Instance->Money, largest - 1e308) << "a full wallet spends as any other";
}

// Follows two cooldowns of 30 seconds, started at different times on two maps. Leaving out videos
// and animations, map 0's begins at 0 and map 1's at 4 seconds. At 14 map 0's still runs, at 30 it
// is over while map 1's is at 26, and ten seconds later that one is over too.
TEST(UpgradeManagerTest, EachMapHasItsOwnFreeCooldownsWhichRunOnWhileAnotherIsPlayed)
{
    struct Case
    {
        const char* what;
        std::size_t button;
        void (UpgradeManager::*use)();
        UpgradeKind kind;
    };
    const Case cases[] = {
        {"a free rope", 0, &UpgradeManager::OnFreeAddRope, UpgradeKind::AddRope},
        {"a free merge", 1, &UpgradeManager::OnFreeMergeRopes, UpgradeKind::Merge},
        {"a free income upgrade", 2, &UpgradeManager::OnFreeIncome, UpgradeKind::Income},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AdsWorld ads;
        GameConfigManager& config = *GameConfigManager::Instance;
        config.FreeAddRopeDisableTimeAfterUse = 30;
        config.FreeMergeRopesDisableTimeAfterUse = 30;
        config.FreeIncomeDisableTimeAfterUse = 30;
        auto& levels = *LevelSystem::MainLevelManager::Instance;
        // TravelToMap needs the map unlocked; this sets it directly, without paying its price.
        PrefUtility::SetMapUnlocked(1, true);
        // The map played gets three reels to merge, the levels at which each free variant is
        // offered and no money; `use` then takes the case's variant.
        auto play = [&](bool use) {
            ads.AddReels({0, 0, 0});
            PrefUtility::SetAddLevel(6);
            PrefUtility::SetMergeLevel(2);
            PrefUtility::SetIncomeLevel(1);
            SetMoney(0.0);
            if (!use)
                return;
            (Upgrades().*c.use)();
            ads.WatchVideo();
            FinishMerge(ads);
        };
        // Which of the three buttons offer their video on the map played.
        auto offered = [] {
            UI::MenuGame::Instance->RefreshUpgrades();
            std::vector<bool> shown;
            for (const UIUpgradeItem* button : UI::MenuGame::Instance->UpgradeButtons)
                shown.push_back(button->Status == UIUpgradeItem::eStatus::LOCKED_AD_ENABLED);
            return shown;
        };
        // Two of the three stay offered, and the case's own does not: a cooldown that withdrew the
        // wrong variant, or all of them, would fail the comparison.
        std::vector<bool> othersOffered(3, true);
        othersOffered[c.button] = false;

        play(true);
        ASSERT_FALSE(Upgrades().IsFreeAvailable(c.kind));
        ASSERT_TRUE(levels.TravelToMap(1));
        EXPECT_TRUE(Upgrades().IsFreeAvailable(c.kind)) << "map 1 has used no free variant";
        ads.Step(60 * 4);
        play(true);
        EXPECT_FALSE(Upgrades().IsFreeAvailable(c.kind));

        ads.Step(60 * 10);
        ASSERT_TRUE(levels.TravelToMap(0));
        EXPECT_FALSE(Upgrades().IsFreeAvailable(c.kind)) << "map 0's cooldown still runs";
        ads.Step(60 * 16);
        EXPECT_TRUE(Upgrades().IsFreeAvailable(c.kind)) << "and ran out on its own time";
        ASSERT_TRUE(levels.TravelToMap(1));
        play(false);
        EXPECT_EQ(offered(), othersOffered) << "map 1's began later: only its variant is still withdrawn";
        ads.Step(60 * 10);
        EXPECT_EQ(offered(), std::vector<bool>(3, true)) << "after its cooldown all three are offered";
    }
}

// Both maps use the same variant, so the two cooldowns can only be told apart by their map. Ending
// map 0's while map 1 is played must not free map 1's rope, and must not be lost for map 0.
TEST(UpgradeManagerTest, ACooldownEndingOnAMapLeftFreesThatMapsVariantNotTheOnePlayed)
{
    AdsWorld ads;
    ads.AddReels({0, 0, 0});
    GameConfigManager::Instance->FreeAddRopeDisableTimeAfterUse = 30;
    Upgrades().OnFreeAddRope();
    ads.WatchVideo();
    PrefUtility::SetMapUnlocked(1, true);
    auto& levels = *LevelSystem::MainLevelManager::Instance;
    ASSERT_TRUE(levels.TravelToMap(1));
    ads.Step(60 * 4);
    Upgrades().OnFreeAddRope();
    ads.WatchVideo();

    // About 32 seconds after map 0's use and 28 after map 1's: with cooldowns of 30, the first is
    // over and the second has some two seconds to go.
    ads.Step(60 * 28);
    EXPECT_FALSE(Upgrades().IsFreeAvailable(UpgradeKind::AddRope))
        << "map 0's cooldown is over, map 1's is not";
    ASSERT_TRUE(levels.TravelToMap(0));
    EXPECT_TRUE(Upgrades().IsFreeAvailable(UpgradeKind::AddRope))
        << "map 0's came back while map 1 was played";
}
