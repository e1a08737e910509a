/*
 * Plays the knitting view by pressing and releasing colour buttons across frames, and checks the
 * piece, its price and its sale. A press knits one point at once, the frames that follow add more,
 * and a release, an undo, the home button or the last point stops it. The price is the smaller of
 * two bounds: the levels' share of some seconds of idle income, and half the idle income of the
 * time held. Tests enter the view before they knit, as the points are collected on the way in. The
 * helpers look their objects up at each call, so they follow the world that a test has just built.
 */
#include <algorithm>
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "economy/CoinManager.h"
#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "economy/TextUtility.h"
#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/CameraManager.h"
#include "flow/MainLevelManager.h"
#include "knitting/KnitItem.h"
#include "knitting/KnitPoint.h"
#include "knitting/KnittingSystem.h"
#include "objectflow/ObjectFlow.h"
#include "scene/KnittingBuilder.h"
#include "support/AdsWorld.h"
#include "support/LineWorld.h"
#include "ui/MainSceneMenuTransition.h"
#include "ui/MenuGame.h"
#include "ui/MenuKnitting.h"
#include "ui/UIKnitItemColor.h"
#include "upgrades/BonusManager.h"

using ::testing::ElementsAre;
using eCameraView = CameraSystem::CameraManager::eCameraView;

namespace
{
// The points of a whole piece: a finished one has this many knitted levels, and its CurrentIndex
// equals it.
constexpr int Points = KnittingBuilder::Columns * KnittingBuilder::Rows;

KnittingSystem& Knitting()
{
    return *LevelSystem::MainLevelManager::Instance->MKnittingSystem;
}

UI::MenuKnitting& Menu()
{
    return *UI::MenuKnitting::Instance;
}

// A level past the last button makes at() throw instead of reading outside the list.
UIKnitItemColor& Colour(int level)
{
    return *Menu().UIKnitItemColors.at(static_cast<std::size_t>(level));
}

// In the knitting mode, as its button leads there.
void Enter(LineWorld& line)
{
    UI::MenuGame::Instance->OnClick_Knitting();
    line.Step();
}

// Holds colour `level` for `frames` frames.
void Hold(LineWorld& line, int level, int frames)
{
    // The press knits a point by itself, so a hold of a single frame already gives one. The
    // release is sent even when the last point has stopped the knitting before it.
    Colour(level).OnTouchDown();
    line.Step(frames);
    Colour(level).OnTouchUp();
}

void KnitAll(LineWorld& line, int level)
{
    // A point goes in every tenth of a second, so Points / 10 seconds nearly cover a piece and the
    // 2 added leave more than a second to spare. The surplus does no harm, as the knitting stops
    // at the last point. A piece already begun is finished in this colour.
    Hold(line, level, 60 * (Points / 10 + 2));
}
} // namespace

TEST(KnittingTest, TheKnittingButtonSwitchesMenuCameraAndWorldAndHomeSwitchesBack)
{
    LineWorld line;
    line.AddReels({0});
    ASSERT_FALSE(Knitting().GetGameObject().ActiveSelf()) << "unseen until its view is chosen";
    // A sale just before: its coins fly on over the knitting view.
    for (int part = 0; part < 4; ++part)
        line.Output().Rotate(244.0f);
    UI::MenuGame::Instance->OnClick_Sell();
    // The coins belong to the game menu, whose panel is hidden by the next step; the reference
    // lets the test follow them after that.
    const ObjectFlow& coins = *UI::MenuGame::Instance->SellFlow;
    ASSERT_FALSE(coins.InFlight().empty());
    Enter(line);
    const auto& panels = UI::MainSceneMenuTransition::Instance->Panels;
    EXPECT_TRUE(panels.at(UI::MainSceneMenuTransition::KnittingPanel)->ActiveSelf());
    EXPECT_FALSE(panels.at(UI::MainSceneMenuTransition::GamePanel)->ActiveSelf());
    EXPECT_EQ(CameraSystem::CameraManager::Instance->CurrentView(), eCameraView::KNITTING);
    EXPECT_EQ(Knitting().MItem->MPoints.size(), static_cast<std::size_t>(Points)) << "collected on the way in";

    const double before = CoinManager::Instance->Money;
    line.Step(60 * 4);
    EXPECT_TRUE(coins.InFlight().empty()) << "every coin arrives";
    line.Step(60 * 16);
    EXPECT_GT(CoinManager::Instance->Money, before) << "the line earns while the knitting shows";

    // Three frames are 0.05 seconds, less than the tenth between two points, so the press's own
    // point is the one knitted and the index stands at 1.
    Hold(line, 1, 3);
    Menu().OnClick_Home();
    EXPECT_TRUE(panels.at(UI::MainSceneMenuTransition::GamePanel)->ActiveSelf());
    EXPECT_EQ(CameraSystem::CameraManager::Instance->CurrentView(), eCameraView::MAIN);
    Enter(line);
    EXPECT_EQ(Knitting().MItem->MPoints.size(), static_cast<std::size_t>(Points)) << "collected once";
    EXPECT_EQ(Knitting().MItem->CurrentIndex, 1) << "the piece waits as it was left";
}

TEST(KnittingTest, APressAndReleaseInOneFrameKnitsOnePointAndASecondColourChangesNothing)
{
    LineWorld line;
    Enter(line);
    // With no frame between press and release, the point can come only from the press itself.
    Colour(2).OnTouchDown();
    Colour(2).OnTouchUp();
    EXPECT_THAT(Knitting().KnittedLevels, ElementsAre(2));
    EXPECT_FALSE(Knitting().IsKnitting);
    EXPECT_TRUE(Knitting().MItem->MPoints[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Knitting().MItem->MPoints[1]->GetGameObject().ActiveSelf());

    // Level 0 held; level 3 pressed on top of it: still level 0, and either release stops.
    Colour(0).OnTouchDown();
    EXPECT_TRUE(Knitting().MNeedleAnimator->Enabled);
    Colour(3).OnTouchDown();
    // Twelve frames are 0.2 seconds: level 0 gets one point from its press and two from the tenths
    // that pass, which after the 2 from before makes 2, 0, 0, 0. The press of level 3 adds none.
    line.Step(12);
    Colour(3).OnTouchUp();
    EXPECT_THAT(Knitting().KnittedLevels, ElementsAre(2, 0, 0, 0));
    EXPECT_FALSE(Knitting().IsKnitting);
    EXPECT_FALSE(Knitting().MNeedleAnimator->Enabled);
    line.Step(30);
    EXPECT_EQ(Knitting().KnittedLevels.size(), 4u);
}

TEST(KnittingTest, TheLastPointStopsTheKnittingAndAHoldOnAFinishedPieceKnitsNothing)
{
    LineWorld line;
    Enter(line);
    KnitAll(line, 4);
    // The index names the next point to knit, so on a finished piece it stands one past the last.
    EXPECT_EQ(Knitting().MItem->CurrentIndex, Points);
    EXPECT_EQ(Knitting().KnittedLevels.size(), static_cast<std::size_t>(Points));
    EXPECT_FALSE(Knitting().IsKnitting) << "stopped by itself at the last point";
    EXPECT_FALSE(Knitting().MNeedle->GetGameObject().ActiveSelf()) << "the needle is put down";

    // The press itself has to be refused here, since it would otherwise knit a point before any
    // frame passes.
    Colour(1).OnTouchDown();
    EXPECT_FALSE(Knitting().IsKnitting);
    line.Step(30);
    Colour(1).OnTouchUp();
    EXPECT_EQ(Knitting().KnittedLevels.size(), static_cast<std::size_t>(Points)) << "nothing past the end";
}

TEST(KnittingTest, UndoOrHomeDuringAHoldStopsTheKnittingAndTheNextPressKnitsAgain)
{
    LineWorld line;
    Enter(line);
    Colour(2).OnTouchDown();
    line.Step(12);
    const std::size_t held = Knitting().KnittedLevels.size();
    Menu().OnClick_Undo();
    // Half a second would add five points if the knitting still ran, so the count shows that the
    // undo stopped it and took back just one.
    line.Step(30);
    EXPECT_EQ(Knitting().KnittedLevels.size(), held - 1) << "the button still held knits no more";
    Colour(2).OnTouchUp();
    // Each undo takes one point, which is what ends this loop; the call after it is the one with
    // nothing left to undo.
    while (!Knitting().KnittedLevels.empty())
        Menu().OnClick_Undo();
    Menu().OnClick_Undo();
    EXPECT_EQ(Knitting().MItem->CurrentIndex, 0) << "an undo of nothing does nothing";
    EXPECT_TRUE(Knitting().KnittedLevels.empty());
    EXPECT_TRUE(Knitting().MNeedle->GetGameObject().ActiveSelf());

    // Home while a colour is held: its release never reaches the hidden button.
    Colour(1).OnTouchDown();
    line.Step(6);
    Menu().OnClick_Home();
    line.Step(60);
    Enter(line);
    const std::size_t before = Knitting().KnittedLevels.size();
    ASSERT_GT(before, 0u);
    // Were level 1 still counted as held, this press would be ignored as a second colour's is, and
    // the last level would not be 0.
    Colour(0).OnTouchDown();
    Colour(0).OnTouchUp();
    EXPECT_EQ(Knitting().KnittedLevels.size(), before + 1) << "a new press knits";
    EXPECT_EQ(Knitting().KnittedLevels.back(), 0);
}

TEST(KnittingTest, UndoTakesBackTheLastPointAndAFinishedPieceSellsForItsPointsGains)
{
    LineWorld line;
    Enter(line);
    // One frame each gives one point each, so the piece reads 3, 5 and the undo takes the 5.
    Hold(line, 3, 1);
    Hold(line, 5, 1);
    Menu().OnClick_Undo();
    EXPECT_THAT(Knitting().KnittedLevels, ElementsAre(3));
    EXPECT_FALSE(Knitting().MItem->MPoints[1]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Menu().BtnSell->Interactable) << "an unfinished piece does not sell";
    const double money = CoinManager::Instance->Money;
    // Called although the button is not interactable, because the handler too must turn an
    // unfinished piece away.
    Menu().OnClick_Sell();
    EXPECT_EQ(CoinManager::Instance->Money, money);

    // The price is built on idle income, so without reels on the line even a finished piece would
    // be worth nothing. The point left from above is of level 3 as well, which leaves the piece in
    // one colour.
    line.AddReels({0, 1});
    KnitAll(line, 3);
    const double price = Knitting().SellPrice();
    ASSERT_GT(price, 0.0);
    EXPECT_TRUE(Menu().BtnSell->Interactable);
    EXPECT_FALSE(Menu().BtnSellDeactive->ActiveSelf());
    // The cast drops the cents. This plain form suits a small price; larger ones are shortened, as
    // 5355 is to $5.35k.
    EXPECT_EQ(Menu().TxtSellPrice->Value, std::string("$").append(std::to_string(static_cast<int>(price))))
        << "whole dollars, rounded down";

    const double before = CoinManager::Instance->Money;
    Menu().OnClick_Sell();
    // The payment is found by subtracting two balances, so it is compared within a billionth of
    // the price rather than exactly.
    EXPECT_NEAR(CoinManager::Instance->Money - before, price, price * 1e-9);
    EXPECT_EQ(Knitting().MItem->CurrentIndex, 0) << "a fresh piece";
    EXPECT_TRUE(Knitting().KnittedLevels.empty());
    EXPECT_FALSE(Knitting().MItem->MPoints.back()->GetGameObject().ActiveSelf());
    line.Step();
    EXPECT_EQ(Menu().TxtSellPrice->Value, "$0");
}

// Each case knits a whole piece in one colour, works both bounds out from the configuration and
// the line, and compares the price with the one named in the table. No price may pass either
// bound, whichever of them sets it.
TEST(KnittingTest, APiecePaysItsLevelsShareOfItsSecondsOfIdleIncomeButNoMoreThanHalfTheIdleIncomeOfEachSecondHeld)
{
    // LEVELS is KnitSellSeconds of idle income times the colour's share; HELD is the held-second
    // share of the idle income for the time the button was down.
    enum class eBound
    {
        LEVELS,
        HELD,
    };
    struct Case
    {
        const char* what;
        std::vector<int> reels;
        int incomeLevel;
        // The colour button knitted all over; -1: the last one, the special rope.
        int colour;
        // The bound that sets the price.
        eBound bound;
        // The growth per level of a roll part's gain; 0: the shipped one.
        double rollPartGrowth = 0.0;
        // The seconds of idle income that a piece in the top colour is worth. The default lets a
        // row that tunes nothing leave it out.
        int knitSellSeconds = GameConfigManager::Defaults::KnitSellSeconds;
    };
    const Case cases[] = {
        {"a fresh game: no line, no income", {}, 0, -1, eBound::HELD},
        {"a later line, the first colour", {0, 3, 5, 7}, 2, 0, eBound::LEVELS},
        {"a later line, a middle colour", {0, 3, 5, 7}, 2, 4, eBound::HELD},
        {"a later line, the special rope", {0, 3, 5, 7}, 2, -1, eBound::HELD},
        // Fewer seconds than a whole piece's holding is worth: the levels share them out, and
        // the top colour pays them whole. The stitches are roll parts: a designer's own
        // growth for them shares the price out, whatever the money point's.
        {"a later line, the special rope, 4 s to sell for", {0, 3, 5, 7}, 2, -1, eBound::LEVELS, 0.0, 4},
        {"a later line, a middle colour, roll parts tuned apart, 4 s", {0, 3, 5, 7}, 2, 4, eBound::LEVELS, 1.5, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LineWorld line;
        GameConfigManager& config = *GameConfigManager::Instance;
        // The configuration is changed before the reels go on and the piece is knitted, so that
        // income and price both come from the case's own values.
        if (c.rollPartGrowth > 0.0)
            config.ExponentialRollPartGain = c.rollPartGrowth;
        config.KnitSellSeconds = c.knitSellSeconds;
        line.AddReels(c.reels);
        Utility::PrefUtility::SetIncomeLevel(c.incomeLevel);
        Enter(line);
        // The special rope is found from the end, as its position depends on how many colours the
        // table has.
        const int colour = c.colour >= 0 ? c.colour : static_cast<int>(Menu().UIKnitItemColors.size()) - 1;
        KnitAll(line, colour);
        // The tolerance is one frame at 60 a second, since knitting stops on a frame and not
        // between two.
        EXPECT_NEAR(Knitting().HeldSeconds, (Points - 1) * KnittingSystem::KnitPeriod, 1.0f / 60.0f)
            << "held from the first point, knitted at once, to the last";

        // Read after the knitting, because the price follows the line as it is when asked for.
        const double idle = line.Line().IdleIncomePerSecond();
        const double seconds = config.KnitSellSeconds * idle;
        // The piece has a single colour, so its first level stands for every point.
        const int level = Knitting().KnittedLevels.front();
        // The share compares a stitch's gain with that of the special rope's level at the same
        // income level, so the special rope's own share is 1.
        const double share = config.GetRollSingleRopeGain(level, c.incomeLevel) /
                             config.GetRollSingleRopeGain(config.SpecialRopeLevel(), c.incomeLevel);
        const double held = KnittingSystem::HeldSecondIncomeShare * idle * Knitting().HeldSeconds;
        const double price = Knitting().SellPrice();
        EXPECT_LE(price, seconds * (1.0 + 1e-12)) << "never more than its seconds of idle income";
        EXPECT_LE(price, held * (1.0 + 1e-12)) << "never more than half the idle income of its time held";
        // The bound is taken from the table and not worked out as the smaller of the two, so a
        // case that slips over to the other bound fails instead of passing unseen.
        const double expected = c.bound == eBound::LEVELS ? seconds * share : held;
        // The 1e-12 added keeps the tolerance above zero for the fresh game, whose expected price
        // is 0.
        EXPECT_NEAR(price, expected, expected * 1e-12 + 1e-12) << "the smaller bound sets it";
        if (c.colour < 0 && c.bound == eBound::LEVELS)
        {
            EXPECT_NEAR(price, seconds, seconds * 1e-12) << "the top colour pays the whole";
        }
    }
}

// The same ring and income level run for the same time twice over, once tapped and once knitted,
// and what each line gained is compared. Waiting rolls count as well as money, so neither way of
// playing loses what it has not sold yet.
TEST(KnittingTest, TenMinutesOfKnittingInAnyColourEarnLessThanTenMinutesOfTappingTheLine)
{
    // The casual bot's line after an hour.
    const std::vector<int> ring = {6, 7, 8, 9, 6, 5, 3, 2, 1, 5, 1, 0};
    constexpr int IncomeLevel = 9;
    // 600 seconds of 60 frames, 36,000 in all.
    constexpr int Frames = 60 * 600;
    // What the line has earned: the money and its rolls' value.
    auto worth = [](LineWorld& line) { return CoinManager::Instance->Money + line.Output().CalculateMoney(); };

    double tapped = 0.0;
    {
        // Scoped to this block, so that the tapped world is gone before the knitting ones are
        // built; the managers are reached through one shared Instance.
        LineWorld line;
        line.AddReels(ring);
        Utility::PrefUtility::SetIncomeLevel(IncomeLevel);
        const double start = worth(line);
        for (int frame = 0; frame < Frames; ++frame)
        {
            // A tap every 15 frames is four a second, 2,400 over the run.
            if (frame % 15 == 0)
                UI::MenuGame::Instance->OnDown_Touch({270.0f, 480.0f});
            line.Step();
        }
        tapped = worth(line) - start;
    }

    struct Case
    {
        const char* what;
        // The colour button held; -1: the last one, the special rope.
        int colour;
    };
    // The ring is in no order of level, so its highest has to be searched for: 9 here.
    const int top = *std::max_element(ring.begin(), ring.end());
    const Case cases[] = {{"the first colour", 0}, {"the top colour on the ring", top}, {"the special rope", -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LineWorld line;
        line.AddReels(ring);
        Utility::PrefUtility::SetIncomeLevel(IncomeLevel);
        Enter(line);
        const int colour = c.colour >= 0 ? c.colour : static_cast<int>(Menu().UIKnitItemColors.size()) - 1;
        // Ring and income level stay as they are for the whole run, so this one reading holds for
        // all ten minutes of the bound below.
        const double idle = line.Line().IdleIncomePerSecond();
        const double start = worth(line);
        // Held piece after piece, each sold as soon as it is finished.
        double knitted = 0.0;
        int pieces = 0;
        // The header has no increment because `frame` advances with every step inside, both while
        // holding and after the release. The run can go at most one frame past its length, which
        // favours the knitting side.
        for (int frame = 0; frame < Frames;)
        {
            Colour(colour).OnTouchDown();
            // The last point clears IsKnitting, so the hold ends with the piece and no frame is
            // spent on a finished one.
            for (; frame < Frames && Knitting().IsKnitting; ++frame)
                line.Step();
            Colour(colour).OnTouchUp();
            // A piece still unfinished when the time runs out is not sold and adds nothing.
            if (Knitting().IsSellable())
            {
                // Read before the sale, which empties the piece and its price with it.
                knitted += Knitting().SellPrice();
                ++pieces;
                Menu().OnClick_Sell();
            }
            line.Step();
            ++frame;
        }
        // More than 50 pieces in 600 seconds means under 12 seconds for each, which shows that the
        // knitting really went on; an idle run would meet the limits below too easily.
        ASSERT_GT(pieces, 50);
        EXPECT_LT(worth(line) - start, tapped) << "the line and knitting earn less than the line tapped";
        EXPECT_LE(knitted, KnittingSystem::HeldSecondIncomeShare * idle * 600.0f)
            << "knitting adds at most half the idle income";
    }
}

// The time held sets a bound on the price, so undoing and knitting again must neither lose nor
// invent any. The level clock gives the time really spent, against which the held time is checked.
TEST(KnittingTest, UndoTakesBackPointsNotTimeAndKnittingThemAgainIsHeldAgain)
{
    LineWorld line;
    line.AddReels({0, 3, 5, 7});
    Enter(line);
    const int special = static_cast<int>(Menu().UIKnitItemColors.size()) - 1;
    const double idle = line.Line().IdleIncomePerSecond();
    const float start = line.world.engine.GetClock().TimeSinceLevelLoad();
    // Knitted, undone to the first point and knitted again, three times over.
    KnitAll(line, special);
    for (int round = 0; round < 3; ++round)
    {
        while (Knitting().KnittedLevels.size() > 1)
        {
            Menu().OnClick_Undo();
            // A frame for each undo makes undoing take time too: it counts as spent but not as
            // held, which keeps the two apart.
            line.Step();
        }
        KnitAll(line, special);
    }
    const float spent = line.world.engine.GetClock().TimeSinceLevelLoad() - start;
    // The first knitting and three rounds make four, each held for more than nine seconds.
    EXPECT_GT(Knitting().HeldSeconds, 4.0f * 9.0f) << "each knitting is held";
    EXPECT_LT(Knitting().HeldSeconds, spent) << "never more than the time spent";
    EXPECT_LE(Knitting().SellPrice(), KnittingSystem::HeldSecondIncomeShare * idle * spent)
        << "no more than half the idle income of the time spent";

    // A press knits its first point at once, yet counts only the time it is held: presses
    // in quick succession knit fast and are worth no more for it.
    while (!Knitting().KnittedLevels.empty())
        Menu().OnClick_Undo();
    const float before = Knitting().HeldSeconds;
    Colour(special).OnTouchDown();
    Colour(special).OnTouchUp();
    EXPECT_EQ(Knitting().KnittedLevels.size(), 1u) << "a point knitted";
    EXPECT_EQ(Knitting().HeldSeconds, before) << "in no time held";
}

// Each case finishes a piece, then changes something that its price depends on before selling.
// Label, price, payment and message must all follow the line as it is at the sale, not as it was
// at the last stitch.
TEST(KnittingTest, ThePriceShownIsWhatTheSalePaysWhateverChangedTheLineSinceTheLastStitch)
{
    struct Case
    {
        const char* what;
        // Before the piece is knitted, and between its last stitch and its sale.
        std::function<void(AdsWorld&)> before;
        std::function<void(AdsWorld&)> change;
    };
    const Case cases[] = {
        {"after travel to another map", [](AdsWorld&) {},
         [](AdsWorld& ads) {
             Menu().OnClick_Home();
             ASSERT_TRUE(LevelSystem::MainLevelManager::Instance->TravelToMap(1));
             Enter(ads);
         }},
        {"after the special rope ends in the knitting view",
         [](AdsWorld& ads) {
             BonusManager::Instance->TryAddSpecialRope(false);
             ads.WatchVideo();
             ASSERT_TRUE(GlobalVariables::IsAddSpecialRopeActive);
         },
         [](AdsWorld& ads) {
             // 31 seconds outlast the bonus, as the next assertion makes sure, and they pass
             // without leaving the knitting view.
             ads.Step(60 * 31);
             ASSERT_FALSE(GlobalVariables::IsAddSpecialRopeActive);
         }},
        {"after an income upgrade", [](AdsWorld&) {},
         [](AdsWorld& ads) {
             Menu().OnClick_Home();
             const int level = Utility::PrefUtility::GetIncomeLevel();
             // Adds the full price on top of what is held, so the upgrade can be paid whatever the
             // line has earned so far.
             CoinManager::Instance->AddCoin(GameConfigManager::Instance->GetIncomePrice(level));
             UI::MenuGame::Instance->OnClick_IncomeUpgrade();
             ASSERT_EQ(Utility::PrefUtility::GetIncomeLevel(), level + 1);
             Enter(ads);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AdsWorld ads;
        // With no interstitial on offer, none can come between the travels and the views.
        ads.Network().InterstitialAvailable = false;
        // Map 1 has a line of its own, saved to come back to.
        Utility::PrefUtility::SetMapUnlocked(1, true);
        ASSERT_TRUE(LevelSystem::MainLevelManager::Instance->TravelToMap(1));
        // Levels 1 and 2 here against 0, 3 and 5 on map 0 give the two lines different incomes;
        // with equal ones, travel would not change the price and the first case would test
        // nothing.
        ads.Line().AddNewInputReel(1);
        ads.Line().AddNewInputReel(2);
        ASSERT_TRUE(LevelSystem::MainLevelManager::Instance->TravelToMap(0));
        ads.AddReels({0, 3, 5});

        c.before(ads);
        Enter(ads);
        KnitAll(ads, 4);
        const double knitted = Knitting().SellPrice();
        c.change(ads);
        // A frame for the label to take up the change before it is read.
        ads.Step();
        ASSERT_NE(Knitting().SellPrice(), knitted) << "the change is one of the price";

        const std::string shown = Menu().TxtSellPrice->Value;
        const double price = Knitting().SellPrice();
        // With the balance emptied first, what is held after the sale is the payment itself, free
        // of the rounding that adding to a larger sum could bring, so it can be compared exactly.
        CoinManager::Instance->AddCoin(-CoinManager::Instance->Money);
        Menu().OnClick_Sell();
        const double paid = CoinManager::Instance->Money;
        ASSERT_GT(paid, 0.0);
        EXPECT_EQ(paid, price) << "the price is paid whole, not as shown";
        // The amount is cut down to the digits a label can show before it is formatted; formatting
        // alone could round it up.
        EXPECT_EQ(shown, Utility::TextUtility::Dollars(Utility::TextUtility::ShownDown(paid, "0"), "0"))
            << "the label reads what SELL pays, as the header reads the money";
        EXPECT_TRUE(ads.MessageShown("+" + shown)) << "and so does the sale's message";
    }
}

TEST(KnittingTest, APriceReadsRoundedDownToItsLastDigitOnTheLabelAndInTheSalesMessage)
{
    AdsWorld ads;
    // 5355 lies halfway between $5.35k and $5.36k, where rounding up would promise $5 more than
    // the sale pays.
    Menu().SetSellPrice(5355.0);
    EXPECT_EQ(Menu().TxtSellPrice->Value, "$5.35k") << "not $5.36k: no more than is paid";
    Menu().SetSellPrice(99.9);
    EXPECT_EQ(Menu().TxtSellPrice->Value, "$99");
    UI::MenuKnitting::ShowSold(5355.0);
    EXPECT_TRUE(ads.MessageShown("+$5.35k"));
    EXPECT_FALSE(ads.MessageShown("+$5.36k"));
}

TEST(KnittingTest, ColourButtonsPastTheTableWrapAndTheLastIsTheSpecialRope)
{
    LineWorld line;
    const GameConfigManager& config = *GameConfigManager::Instance;
    const int entries = config.RopeReelMaterialsCount();
    // One button for each entry of the table, then one at index `entries` that takes entry 0's
    // look again, then the special rope.
    ASSERT_EQ(Menu().UIKnitItemColors.size(), static_cast<std::size_t>(entries + 2));
    EXPECT_EQ(Colour(entries).imgSource->SourceSprite, config.RopeReelMaterials[0].MaterialSprite);
    EXPECT_EQ(Colour(entries + 1).imgSource->SourceSprite, config.SpecialRopeReelMaterial.MaterialSprite);
    Enter(line);
    Hold(line, entries, 1);
    EXPECT_THAT(Knitting().KnittedLevels, ElementsAre(entries)) << "knits its own level, drawn like level 0";
}

TEST(KnittingTest, TheColourButtonsAreInTheColoursOfTheMapPlayed)
{
    LineWorld line;
    const GameConfigManager& config = *GameConfigManager::Instance;
    Utility::PrefUtility::SetMapUnlocked(1, true);
    ASSERT_TRUE(LevelSystem::MainLevelManager::Instance->TravelToMap(1));
    Enter(line);
    const RopeReelMaterial& mapOne = config.Maps.at(1).RopeReelMaterials.at(2);
    EXPECT_EQ(Colour(2).imgSource->SourceSprite, mapOne.MaterialSprite);
    // Shows that the two maps differ in this colour; if they shared a sprite, the check above
    // would pass with the wrong table too.
    EXPECT_NE(Colour(2).imgSource->SourceSprite, config.RopeReelMaterials[2].MaterialSprite);
    EXPECT_EQ(Colour(config.RopeReelMaterialsCount() + 1).imgSource->SourceSprite,
              config.SpecialRopeReelMaterial.MaterialSprite)
        << "the special rope is every map's";
}
