/*
 * Plays the timed bonuses, their first offers and the multiplied sale in a simulated world with a
 * test ad network. A typical path is a press on BonusManager, a video played by WatchVideo, and
 * then checks of the manager's record, the static flags in GlobalVariables, the menu and the
 * logged events. Time passes only as frames are stepped, 60 to the second, and it also passes
 * while a video plays. Several tests change the ring between the press and the end of the video,
 * because a bonus has to cope with what it finds then.
 */
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "economy/CoinManager.h"
#include "economy/GameConfigManager.h"
#include "economy/GlobalVariables.h"
#include "economy/PrefUtility.h"
#include "engine/core/Clock.h"
#include "engine/ui/Text.h"
#include "flow/MainLevelManager.h"
#include "production/RopeSystemController.h"
#include "publisher/SocialSdk.h"
#include "support/AdsWorld.h"
#include "ui/BonusFirstOfferPopUp.h"
#include "ui/FactoryPopup.h"
#include "ui/MenuGame.h"
#include "ui/RateUs.h"
#include "ui/UIBonusStateItem.h"
#include "upgrades/BonusManager.h"
#include "upgrades/RewardedRequest.h"
#include "upgrades/UpgradeManager.h"

using ::testing::ElementsAre;

namespace
{
// The instance is looked up on every call and should not be kept in a variable across a scene
// load, after which another manager may be in place.
BonusManager& Bonuses()
{
    return *BonusManager::Instance;
}

UI::MenuGame& Menu()
{
    return *UI::MenuGame::Instance;
}

bool ButtonShown(int slot)
{
    return Menu().GetUIBonusButton(slot)->ActiveSelf();
}

// An empty string stands for a hidden item, so a test can check with one comparison that no
// countdown is shown.
std::string Countdown(int slot)
{
    const UIBonusStateItem* item = Menu().GetUIBonusStateItem(slot);
    return item->GetGameObject().ActiveSelf() ? item->TxtTime->Value : "";
}

int SpecialLevel()
{
    return GameConfigManager::Instance->SpecialRopeLevel();
}

// The limit of 600 frames, 10 s, keeps a merge that never ends from hanging the run. Reaching it
// is not reported, so the caller has to check the result.
void FinishMerge(LineWorld& line)
{
    for (int frame = 0; frame < 600 && line.Line().IsMerging(); ++frame)
        line.Step();
}

// Turns the output reel by hand until `rolls` rolls wait (one part a 244-degree turn).
void WindTo(LineWorld& line, int rolls)
{
    // No frame is stepped here, so the reel fills without any offer, bonus or pause moving on.
    while (line.Line().RollCount() < rolls)
        line.Output().Rotate(244.0f);
}

// Runs frames while `holds`, for at most `seconds`; the game seconds it took.
template <class F> double StepWhile(LineWorld& line, F holds, double seconds)
{
    // The condition is tested before each frame, so one that is false at the start gives 0. On a
    // timeout the result is simply the limit (10.0 for 600 frames), and the caller must check the
    // state to tell the two apart.
    int frames = 0;
    for (; frames < static_cast<int>(seconds * 60.0) && holds(); ++frames)
        line.Step();
    return frames / 60.0;
}
} // namespace

TEST(BonusManagerTest, AWatchedVideoRunsTheBonusForThirtySecondsBesideAnother)
{
    AdsWorld ads;
    ads.AddReels({0});
    Bonuses().On2xMoney();
    ads.WatchVideo();
    ASSERT_TRUE(GlobalVariables::Is2XActive);
    EXPECT_TRUE(Bonuses().IsMoney2xActive);
    EXPECT_EQ(Countdown(0), "29");
    EXPECT_FALSE(ButtonShown(0));

    // Only 25 s are stepped by hand in this test, here and below. The rest of the first bonus's 30
    // s passes while the second video plays, which is why it has ended at the end and the second
    // has not.
    ads.Step(60 * 10);
    Bonuses().OnSpeedUp();
    ads.WatchVideo();
    EXPECT_TRUE(GlobalVariables::IsSpeedUp) << "a second bonus starts beside the first";
    const int videos = ads.Network().RewardedShown();
    Bonuses().On2xMoney();
    EXPECT_EQ(ads.Network().RewardedShown(), videos) << "no video for a bonus that runs";

    ads.Step(60 * 15);
    EXPECT_FALSE(GlobalVariables::Is2XActive) << "30 s after its video";
    EXPECT_FALSE(Bonuses().IsMoney2xActive);
    EXPECT_EQ(Countdown(0), "");
    EXPECT_TRUE(GlobalVariables::IsSpeedUp) << "its own 30 s still run";
    // The press on the running bonus left no trace in the list: there are two videos and two
    // starts, in order.
    EXPECT_THAT(ads.Events(), ElementsAre("watched_rewarded", "RW_AutoX2Money", "watched_rewarded", "RW_X2SpeeedUp"));
}

TEST(BonusManagerTest, AFirstOfferClosesOnlyWhenItsBonusStartsAndDoesNothingWhileItRuns)
{
    AdsWorld ads;
    ads.AddReels({0});
    GameObject& popup = Bonuses().ShowAutoClickFirstOfferPopup();
    auto& offer = *popup.GetComponent<BonusFirstOfferPopUp>();

    // The skipped video must neither start the bonus nor close the offer, since the same `offer`
    // is claimed again below.
    ads.Network().RewardedMode = TestAdNetwork::eRewardedMode::SKIPPED;
    offer.OnClick_Claim();
    ads.WatchVideo();
    ads.Step(2);
    ASSERT_TRUE(FactoryPopup::Instance->IsPopUpActive()) << "a cancelled video leaves it open";

    ads.Network().RewardedMode = TestAdNetwork::eRewardedMode::FINISHED;
    ads.Step(60 * 2);
    offer.OnClick_Claim();
    ads.WatchVideo();
    ads.Step(2);
    EXPECT_FALSE(FactoryPopup::Instance->IsPopUpActive()) << "closed once the bonus started";
    EXPECT_TRUE(GlobalVariables::IsAutoClickActive);
    EXPECT_TRUE(Menu().ObjBonusAutoClick->ActiveSelf());

    // A second offer of the bonus that runs: claiming it asks for nothing and it stays.
    GameObject& again = Bonuses().ShowAutoClickFirstOfferPopup();
    const int videos = ads.Network().RewardedShown();
    again.GetComponent<BonusFirstOfferPopUp>()->OnClick_Claim();
    // Six seconds give a video time to appear had the claim asked for one, so the unchanged count
    // means that none was requested.
    ads.Step(60 * 6);
    EXPECT_EQ(ads.Network().RewardedShown(), videos);
    EXPECT_TRUE(FactoryPopup::Instance->IsPopUpActive());
    // Neither the skipped video nor the claim of the running bonus logged anything.
    EXPECT_THAT(ads.Events(), ElementsAre("watched_rewarded", "RW_AutoClickPopup"));
}

TEST(BonusManagerTest, TheSpecialRopeRunsThirtySecondsIsNeverSavedAndStartsOnlyWithRoomForItsReel)
{
    AdsWorld ads;
    ads.AddReels({0, 1});
    Menu().RefreshBonusUI();
    ASSERT_TRUE(ButtonShown(2));
    Bonuses().OnAddSpecialRope();
    ads.WatchVideo();
    ads.Step(60 * 2);
    // The special rope is a real reel on the ring while it runs, which is why the save record
    // below has to leave it out by itself.
    EXPECT_THAT(ads.Levels(), ElementsAre(0, 1, SpecialLevel()));
    EXPECT_EQ(Countdown(4), "27");
    EXPECT_THAT(ads.Line().BuildSaveRecord().ReelLevels(), ElementsAre(0, 1)) << "never saved";
    EXPECT_FALSE(ButtonShown(2)) << "no new colour above the special rope's level";
    // With the 2 s above this makes 31 s, just past the bonus's 30.
    ads.Step(60 * 29);
    EXPECT_THAT(ads.Levels(), ElementsAre(0, 1)) << "removed when the bonus ends";
    EXPECT_FALSE(GlobalVariables::IsAddSpecialRopeActive);
    EXPECT_TRUE(ButtonShown(2));

    // A full ring: neither button that adds a reel is offered there, and the bonus asks for
    // no video.
    while (ads.Line().IsReelAddable())
        ads.Ring().AddInputReel(false, 0);
    const std::vector<int> full = ads.Levels();
    // The unlock is set by hand so that a hidden button can only be due to the full ring, not to
    // an offer that has not come yet.
    Bonuses().IsAddSpecialRopeCanShow = true;
    Menu().RefreshBonusUI();
    EXPECT_FALSE(ButtonShown(4)) << "no room for a reel";
    EXPECT_FALSE(ButtonShown(2));
    const int videos = ads.Network().RewardedShown();
    // The call goes round the hidden button, so the check for room must also be made before the
    // video is requested.
    Bonuses().TryAddSpecialRope(false);
    EXPECT_EQ(ads.Network().RewardedShown(), videos) << "no video for a reel the ring could not take";
    EXPECT_FALSE(Bonuses().IsAddSpecialRopeActive) << "and no countdown";
    EXPECT_EQ(ads.Levels(), full);

    // Room again, and a first offer claimed; the ring fills while its video plays: a message,
    // nothing started, and the offer stays open.
    ads.Line().RemoveInputReel(1);
    auto& offer = *Bonuses().ShowSpecialRopeAddFirstOfferPopup().GetComponent<BonusFirstOfferPopUp>();
    offer.OnClick_Claim();
    // This takes the place freed above, after the claim found room and before its video ends. Room
    // therefore has to be checked a second time when the reward is given.
    ads.AddReels({1});
    ads.WatchVideo();
    EXPECT_TRUE(ads.MessageShown(RewardedRequest::NoRoomMessage)) << "the watched video says why it gave nothing";
    // The ring holds twelve: eleven level 0 reels were left after the removal, and the level 1
    // reel came during the video. No special reel may be among them.
    std::vector<int> refilled(11, 0);
    refilled.push_back(1);
    EXPECT_EQ(ads.Levels(), refilled);
    EXPECT_FALSE(Bonuses().IsAddSpecialRopeActive);
    EXPECT_FALSE(GlobalVariables::IsAddSpecialRopeActive);
    EXPECT_EQ(Countdown(4), "") << "no countdown for a reel not given";
    EXPECT_TRUE(FactoryPopup::Instance->IsPopUpActive()) << "the offer stays, as after a video not ready";
    EXPECT_THAT(ads.Events(), ElementsAre("watched_rewarded", "RW_AddSpecialRope", "watched_rewarded"))
        << "no event of a bonus started";
}

TEST(BonusManagerTest, TheSpecialRopeIsNotOfferedOnAFullRingAndTheNextOfferComesInItsPlace)
{
    AdsWorld ads;
    // Eleven reels and one more make the twelve the ring holds.
    std::vector<int> ring(11, 0);
    ring.push_back(1);
    ads.AddReels(ring);
    // The next first offer, closed as soon as it opens (the rate-us prompt is closed on the
    // way); its kind, and the game seconds waited for it.
    const auto nextOffer = [&ads] {
        double waited = 0.0;
        while (true)
        {
            // The wait is added up over the loop, so a rate-us prompt on the way does not restart
            // the count for the offer that follows it.
            waited += StepWhile(ads, [] { return !FactoryPopup::Instance->IsPopUpActive(); }, 200.0);
            GameObject& popup = *FactoryPopup::Instance->LastPopup;
            if (auto* offer = popup.GetComponent<BonusFirstOfferPopUp>())
            {
                // The name is copied before the close, since the popup may be gone after the next
                // frame.
                const std::string kind = popup.GetName();
                offer->OnClick_Close();
                ads.Step();
                return std::pair(kind, waited);
            }
            popup.GetComponent<RateUs>()->OnClick_Close();
            ads.Step();
        }
    };
    // The first game's four unlocks, then the rotation.
    std::vector<std::string> offers;
    for (int offer = 0; offer < 3; ++offer)
        offers.push_back(nextOffer().first);
    // This is the turn the special rope would have had, so it is the one that is timed.
    const auto inPlace = nextOffer();
    offers.push_back(inPlace.first);
    // One and a half periods separate the two outcomes: with a period of 100 s, passing over the
    // offer takes about 100 and an empty turn about 200, and the limit is 150.
    EXPECT_LT(inPlace.second, 1.5 * GameConfigManager::Instance->PopupPeriod)
        << "one pause after the last offer, not two: no empty slot";
    // The unlock and the button's visibility are separate: the first is remembered, the second
    // follows the room on the ring.
    EXPECT_TRUE(Bonuses().IsAddSpecialRopeCanShow) << "its button unlocked all the same";
    EXPECT_FALSE(ButtonShown(BonusManager::SpecialRopeSlot)) << "and hidden while the ring is full";
    for (int offer = 0; offer < 3; ++offer)
        offers.push_back(nextOffer().first);
    EXPECT_THAT(offers, ElementsAre("PopupAutoClick", "Popup2xMoney", "Popup2xSpeed", "PopupAutoClick", "Popup2xMoney",
                                    "Popup2xSpeed", "PopupAutoClick"))
        << "passed over in the first game's unlocks and in the rotation";

    ads.Line().RemoveInputReel(1);
    EXPECT_TRUE(ButtonShown(BonusManager::SpecialRopeSlot)) << "room for its reel";
    // The last offer was the auto click, so the rotation goes on from there and reaches the
    // special rope after the two between them.
    EXPECT_EQ(nextOffer().first, "Popup2xMoney");
    EXPECT_EQ(nextOffer().first, "Popup2xSpeed");
    EXPECT_EQ(nextOffer().first, "PopupSpecialRope") << "offered again where the ring has room";
}

TEST(BonusManagerTest, TheNewColourRopeStopsBeforeTheSpecialRopesLevel)
{
    AdsWorld ads;
    const int colours = GameConfigManager::Instance->RopeReelMaterialsCount();
    // Colours are levels 0 to colours - 1, so this start leaves exactly two to give. With 10
    // colours the ring goes from 7 to 8 and then to 9, where the bonus stops.
    ads.AddReels({colours - 3});
    Menu().RefreshBonusUI();
    ASSERT_TRUE(Bonuses().IsAddNewColorRopeCanShow) << "the scene offers it";
    EXPECT_TRUE(ButtonShown(2));
    Bonuses().OnAddNewColorRope();
    ads.WatchVideo();
    EXPECT_THAT(ads.Levels(), ElementsAre(colours - 3, colours - 2)) << "one above the highest, for good";
    EXPECT_FALSE(ButtonShown(2)) << "locked out for 30 s";
    ads.Step(60 * 31);
    EXPECT_TRUE(ButtonShown(2));

    Bonuses().OnAddNewColorRope();
    ads.WatchVideo();
    ads.Step(60 * 31);
    ASSERT_EQ(ads.Line().GetCurrentMaxRopeLevel(), colours - 1) << "the table's last colour";
    // The next level would draw like level 0, and the one after is the special rope's.
    EXPECT_FALSE(ButtonShown(2));
    const int videos = ads.Network().RewardedShown();
    // Called directly although the button is hidden: the handler has to refuse by itself, before a
    // video is shown.
    Bonuses().OnAddNewColorRope();
    EXPECT_EQ(ads.Network().RewardedShown(), videos) << "no video for a reel it would not give";

    // A special rope on the ring (the highest level now) keeps it hidden too.
    Bonuses().OnAddSpecialRope();
    ads.WatchVideo();
    Menu().RefreshBonusUI();
    // The special reel counts towards the highest level, so one above it would lie beyond the
    // special rope's own level.
    EXPECT_EQ(ads.Line().GetCurrentMaxRopeLevel(), SpecialLevel());
    EXPECT_FALSE(ButtonShown(2));
}

TEST(BonusManagerTest, AWatchedNewColourVideoGivesTheReelItOfferedOrSaysWhyNot)
{
    {
        // A merge to the last colour finishes while the video plays: the reel offered (the
        // last colour) is given all the same.
        AdsWorld ads;
        const int colours = GameConfigManager::Instance->RopeReelMaterialsCount();
        ads.AddReels({colours - 2, colours - 2, colours - 2});
        Bonuses().OnAddNewColorRope();
        // This reel stands in for the merge's result. The bonus offered colours - 1 when it was
        // pressed; working the level out again now would give `colours`, one past the last.
        ads.AddReels({colours - 1});
        ads.WatchVideo();
        EXPECT_THAT(ads.Levels(), ElementsAre(colours - 2, colours - 2, colours - 2, colours - 1, colours - 1));
        EXPECT_TRUE(Bonuses().IsAddNewColorRopeActive) << "then locked out for 30 s";
    }
    {
        // Below the last colour too: a merge making a level above the one offered finishes
        // while the video plays, and the reel offered is given, not one above the new highest.
        AdsWorld ads;
        ads.AddReels({0, 2, 2, 2});
        // Three level 2 reels become one of level 3 during the video. The press below sees a
        // highest level of 2 and offers 3, so the ring ends as 0, 3, 3; choosing the level at the
        // end of the video would have given a 4.
        ads.Line().MergeInputReel(nullptr);
        Bonuses().OnAddNewColorRope();
        ads.WatchVideo();
        ASSERT_FALSE(ads.Line().IsMerging()) << "the merge ended before the video";
        EXPECT_THAT(ads.Levels(), ElementsAre(0, 3, 3));
    }
    {
        // The ring fills while it plays: a message, and no lock-out.
        AdsWorld ads;
        // Eleven reels leave one place, enough for the press to be accepted; the reel added after
        // it takes that place.
        ads.AddReels(std::vector<int>(11, 0));
        Bonuses().OnAddNewColorRope();
        ads.AddReels({0});
        ads.WatchVideo();
        EXPECT_EQ(ads.Levels(), std::vector<int>(12, 0));
        EXPECT_TRUE(ads.MessageShown(RewardedRequest::NoRoomMessage));
        // A bonus that gave nothing must not start its lock-out, or the player would wait 30 s for
        // no reel.
        EXPECT_FALSE(Bonuses().IsAddNewColorRopeActive);
    }
}

TEST(BonusManagerTest, AnOpenFirstOfferHoldsTheAutomaticInterstitial)
{
    AdsWorld ads;
    // The offer opens 10 s before the interstitial is due, and the 30 s after it carry the game to
    // 80 s, well past that moment.
    ads.Step(60 * 50);
    Bonuses().Showx2MoneyFirstOfferPopup();
    ads.Step(60 * 30);
    EXPECT_EQ(ads.Network().InterstitialsShown(), 0) << "due at 60 s, held while the offer is open";
    FactoryPopup::Instance->LastPopup->GetComponent<BonusFirstOfferPopUp>()->OnClick_Close();
    // The interstitial was put off and not dropped: once the offer is closed it appears within
    // these 6 s.
    ads.Step(60 * 6);
    EXPECT_EQ(ads.Network().InterstitialsShown(), 1);
}

TEST(BonusManagerTest, TheFiveTimesSaleGrowsWhenDeclinedAndAWatchedOneDuringAMergeIsPaidAfterIt)
{
    AdsWorld ads;
    ads.AddReels({0, 0, 0});
    WindTo(ads, 2);
    // Time for the periodic checks to run with only two rolls waiting, so that the missing offer
    // is due to the count and not to an early look.
    ads.Step(60 * 3);
    ASSERT_EQ(ads.Line().RollCount(), 2);
    EXPECT_FALSE(Menu().GetSell5xButtonVisibility()) << "two rolls are not enough, whatever the checks found";
    WindTo(ads, 3);
    ads.Step(60 * 2);
    ASSERT_TRUE(Menu().GetSell5xButtonVisibility()) << "three are";
    EXPECT_EQ(Menu().Sell5XButtonText->Value, "X2 SELL");

    // The ordinary sale empties the reel: the offer closes as declined.
    Menu().OnClick_Sell();
    ads.Step(2);
    EXPECT_FALSE(Menu().GetSell5xButtonVisibility());
    // A declined offer raises the multiplier by one, from 2 to 3, so the next button reads X3.
    EXPECT_EQ(Bonuses().X5SellCurrentMultiplier, 3);

    for (int part = 0; part < 12; ++part)
        ads.Output().Rotate(244.0f);
    // 18 s cover the 16 s from a declined offer to the next one.
    ads.Step(60 * 18);
    ASSERT_TRUE(Menu().GetSell5xButtonVisibility());
    EXPECT_EQ(Menu().Sell5XButtonText->Value, "X3 SELL");

    // Watched while a merge runs: the sale waits for the merge, then pays three times.
    const double value = ads.Output().CalculateMoney();
    const double before = CoinManager::Instance->Money;
    // 0.05 s is three frames, so the video ends well within the merge.
    ads.Network().VideoSeconds = 0.05;
    ads.Line().MergeInputReel(nullptr);
    ASSERT_TRUE(ads.Line().IsMerging());
    Bonuses().On5xSell();
    ads.WatchVideo();
    ASSERT_TRUE(ads.Line().IsMerging()) << "the video ended during the merge";
    EXPECT_GT(ads.Line().RollCount(), 0) << "nothing sold yet";
    FinishMerge(ads);
    ads.Step(2);
    EXPECT_EQ(ads.Line().RollCount(), 0);
    // Only a lower bound is checked, because `value` was taken before the merge and the rolls may
    // be worth more by the sale. The factor 0.999 leaves room for rounding.
    EXPECT_GE(CoinManager::Instance->Money - before, 3.0 * value * 0.999) << "three times (the rolls may have grown)";
    EXPECT_FALSE(Menu().GetSell5xButtonVisibility());
    EXPECT_EQ(Bonuses().X5SellCurrentMultiplier, 2) << "taken: back to 2";
    EXPECT_THAT(ads.Events(), ElementsAre("RW_Click_SellX3", "watched_rewarded", "RW_SellX3"));
}

TEST(BonusManagerTest, AFiveTimesVideoEndingAfterItsWindowSellsAtTheNextMultiplierAndTheNextOfferCountsAsTaken)
{
    AdsWorld ads;
    ads.AddReels({0});
    WindTo(ads, 3);
    StepWhile(ads, [] { return !Menu().GetSell5xButtonVisibility(); }, 10.0);
    ASSERT_EQ(Menu().Sell5XButtonText->Value, "X2 SELL");

    // Pressed 12 s into the 15 s window, an 8 s video ends 5 s after the window closed as
    // declined (the multiplier one higher then).
    ads.Step(60 * 12);
    // The length is set before the press, since this video has to outlast the 3 s left of the
    // window.
    ads.Network().VideoSeconds = 8.0;
    const double value = ads.Output().CalculateMoney();
    const double before = CoinManager::Instance->Money;
    Bonuses().On5xSell();
    StepWhile(ads, [] { return Menu().GetSell5xButtonVisibility(); }, 4.0);
    // If the video had ended first, the sale would have been made inside the window and the checks
    // below would prove nothing.
    ASSERT_TRUE(ads.Network().IsShowingRewarded());
    EXPECT_EQ(Bonuses().X5SellCurrentMultiplier, 3);
    ads.WatchVideo();
    EXPECT_GE(CoinManager::Instance->Money - before, 3.0 * value * 0.999) << "sold at three times";
    // The press is logged with the multiplier of that moment, 2, and the sale with the one in
    // force when the video ends, 3.
    EXPECT_THAT(ads.Events(), ElementsAre("RW_Click_SellX2", "watched_rewarded", "RW_SellX3"));
    ASSERT_TRUE(Bonuses().X5selled) << "the taken offer is still to be closed";

    // The next offer closes on the frame it opens, as taken: back to 2, and the pause after a
    // taken offer (45 s, then a second) before the one after.
    WindTo(ads, 3);
    // X5selled outlives the sale because no offer was open to be closed by it. It stays set until
    // the next offer opens, and clearing it is the sign that this offer came and went.
    StepWhile(ads, [] { return Bonuses().X5selled; }, 20.0);
    ASSERT_FALSE(Bonuses().X5selled);
    EXPECT_FALSE(Menu().GetSell5xButtonVisibility());
    EXPECT_EQ(Bonuses().X5SellCurrentMultiplier, 2);
    const double pause = StepWhile(ads, [] { return !Menu().GetSell5xButtonVisibility(); }, 60.0);
    // The expected pause is 45 + 1 = 46 s. The tolerance is far smaller than the gap to 16 s, so a
    // wrongly declined offer cannot pass.
    EXPECT_NEAR(pause, 46.0, 1.1) << "not the 16 s after a declined one";
    EXPECT_EQ(Menu().Sell5XButtonText->Value, "X2 SELL");
}

TEST(BonusManagerTest, TheSocialSdksInterfacePausesTheGameAndShowingItAgainRunsAtFullSpeed)
{
    AdsWorld ads;
    ads.AddReels({0});
    Bonuses().On2xMoney();
    ads.WatchVideo();
    // A scale other than 1 is set first; otherwise returning to 1 and restoring the old scale
    // would look the same.
    ads.world.engine.GetClock().SetTimeScale(0.5f);
    SocialSdk::Instance->ShowInterface(true);
    EXPECT_EQ(ads.world.engine.GetClock().TimeScale(), 0.0f);
    const std::string frozen = Countdown(0);
    const float angle = ads.Angles().at(0);
    // 40 s of frames are more than the bonus has left, so it survives only if its time really
    // stands still.
    ads.Step(60 * 40);
    EXPECT_EQ(Countdown(0), frozen) << "the countdown stands still";
    EXPECT_EQ(ads.Angles().at(0), angle) << "so does the line";
    EXPECT_TRUE(GlobalVariables::Is2XActive);

    SocialSdk::Instance->ShowInterface(false);
    EXPECT_EQ(ads.world.engine.GetClock().TimeScale(), 1.0f) << "1, not the scale before";
    // These 31 s also depend on the scale being 1: at 0.5 only 15.5 s of game time would pass and
    // the bonus would still be running.
    ads.Step(60 * 31);
    EXPECT_FALSE(GlobalVariables::Is2XActive);
}

TEST(BonusManagerTest, AReloadedSceneStartsWithNoBonusRunning)
{
    AdsWorld ads;
    ads.AddReels({0});
    Bonuses().On2xMoney();
    ads.WatchVideo();
    ASSERT_TRUE(GlobalVariables::Is2XActive);
    // The flag is static and outlives the scene's objects, so unloading them does not clear it.
    // Without a reset the new scene would run the bonus with no routine to end it.
    ads.world.engine.LoadScene("Main");
    ads.Step(2);
    EXPECT_FALSE(GlobalVariables::Is2XActive) << "its routine went with the old scene";
    EXPECT_FALSE(Bonuses().IsMoney2xActive);
}

TEST(BonusManagerTest, EachSlotsWatchedVideoRunsItsBonusInItsRecordItsDesignNameAndTheLinesFlagAlike)
{
    // Each case ties a slot to the press that starts it and to the places its state is read from.
    // A null lineFlag marks the new colour rope, which has no flag of its own in GlobalVariables.
    const struct
    {
        int slot;
        void (BonusManager::*press)();
        bool (*designName)(const BonusManager&);
        const bool* lineFlag;
    } cases[] = {
        {BonusManager::Money2xSlot, &BonusManager::On2xMoney, [](const BonusManager& b) { return b.IsMoney2xActive; },
         &GlobalVariables::Is2XActive},
        {BonusManager::AutoClickSlot, &BonusManager::OnAutoClick,
         [](const BonusManager& b) { return b.IsAutoClickActive; }, &GlobalVariables::IsAutoClickActive},
        {BonusManager::NewColorRopeSlot, &BonusManager::OnAddNewColorRope,
         [](const BonusManager& b) { return b.IsAddNewColorRopeActive; }, nullptr},
        {BonusManager::SpeedUpSlot, &BonusManager::OnSpeedUp, [](const BonusManager& b) { return b.IsSpeedUpActive; },
         &GlobalVariables::IsSpeedUp},
        {BonusManager::SpecialRopeSlot, &BonusManager::OnAddSpecialRope,
         [](const BonusManager& b) { return b.IsAddSpecialRopeActive; }, &GlobalVariables::IsAddSpecialRopeActive},
    };
    // One entry per slot, 1 where the bonus runs, so a single comparison also catches a press that
    // starts a neighbouring slot.
    const auto running = [] {
        std::vector<int> slots;
        for (int slot = 0; slot < BonusManager::SlotCount; ++slot)
            slots.push_back(Bonuses().Bonuses[static_cast<std::size_t>(slot)].Active ? 1 : 0);
        return slots;
    };
    for (const auto& c : cases)
    {
        // Every case gets a fresh world, so unlocks, reels and lock-outs of one slot do not affect
        // the next. The single level 0 reel leaves room for the two bonuses that add a reel.
        AdsWorld ads;
        ads.AddReels({0});
        (Bonuses().*c.press)();
        ads.WatchVideo();
        std::vector<int> only(BonusManager::SlotCount, 0);
        only[static_cast<std::size_t>(c.slot)] = 1;
        EXPECT_EQ(running(), only) << "slot " << c.slot << ": its record alone";
        EXPECT_TRUE(c.designName(Bonuses())) << "slot " << c.slot;
        if (c.lineFlag != nullptr)
        {
            EXPECT_TRUE(*c.lineFlag) << "slot " << c.slot << ": the line's flag with it";
        }
        ads.Step(60 * 31);
        EXPECT_EQ(running(), std::vector<int>(BonusManager::SlotCount, 0)) << "slot " << c.slot << " after 30 s";
        EXPECT_FALSE(c.designName(Bonuses())) << "slot " << c.slot;
        if (c.lineFlag != nullptr)
        {
            EXPECT_FALSE(*c.lineFlag) << "slot " << c.slot;
        }
    }
}

TEST(BonusManagerTest, AFiveTimesSaleWaitingForAMergeIsMadeOnTheLineLeftWhenThePlayerTravels)
{
    AdsWorld ads;
    ads.AddReels({0, 0, 0});
    WindTo(ads, 3);
    ads.Step(60 * 2);
    ASSERT_TRUE(Menu().GetSell5xButtonVisibility());
    const double value = ads.Output().CalculateMoney();
    const double before = CoinManager::Instance->Money;
    ads.Network().VideoSeconds = 0.05;
    ads.Line().MergeInputReel(nullptr);
    // Pressed during the merge: the video is watched at once, but the sale stays pending, and
    // leaving the map must not lose it or turn it into an ordinary one.
    Bonuses().On5xSell();
    ads.WatchVideo();
    ASSERT_TRUE(ads.Line().IsMerging()) << "the sale waits for the merge";

    Utility::PrefUtility::SetMapUnlocked(1, true);
    // The reference is taken before the journey, because afterwards ads.Line() gives the line of
    // map 1.
    RopeSystemController& left = ads.Line();
    ASSERT_TRUE(LevelSystem::MainLevelManager::Instance->TravelToMap(1));
    // No frame has been stepped since the journey, so the merge and the sale must both have been
    // completed inside TravelToMap.
    EXPECT_FALSE(left.IsMerging()) << "the merge was completed";
    EXPECT_EQ(left.RollCount(), 0);
    EXPECT_GE(CoinManager::Instance->Money - before, 2.0 * value * 0.999) << "sold at twice, not once";
    ads.Step(2);
    EXPECT_EQ(ads.Line().Index, 1);
    // The sale is logged before the journey, which shows that it belongs to the line that was
    // left.
    EXPECT_THAT(ads.Events(), ElementsAre("RW_Click_SellX2", "watched_rewarded", "RW_SellX2", "Map_Travel"));
}

TEST(BonusManagerTest, AFirstGameThatLeavesTheFirstMapBeforeItsFirstReelIsOfferedBonusesAndARatingFromTheNextMapsFirstReel)
{
    // The two waits are shortened to 10 s and 5 s, so the 30 s stepped below are ample for either
    // of them.
    LineWorld line(true, SetupData::BuiltIn(), {{"PopUpTimeFirst", "10"}, {"RateUsPopupAsTime", "5"}});
    // Both waits for a first reel have begun on map 0.
    line.Step(60 * 2);
    Utility::PrefUtility::SetMapUnlocked(1, true);
    ASSERT_TRUE(LevelSystem::MainLevelManager::Instance->TravelToMap(1));
    // Both waits would have run out by now if time alone counted, so the missing prompts show that
    // a first reel is needed.
    line.Step(60 * 30);
    EXPECT_FALSE(Bonuses().IsAutoClickCanShow) << "no reel yet on any line: no offer";
    EXPECT_FALSE(Utility::PrefUtility::IsRateUsAsked());

    // The waits began on map 0 but must notice a reel on map 1; one tied to the line it started on
    // would never end.
    line.AddReels({0});
    line.Step(60 * 30);
    EXPECT_TRUE(Bonuses().IsAutoClickCanShow) << "the first offer came, with map 1's first reel";
    EXPECT_TRUE(Utility::PrefUtility::IsRateUsAsked()) << "and so did the rating prompt";
}
