/*
 * Drives a production line through LineWorld and checks how the input ring seats, removes, merges,
 * saves and pays out its reels. A test fills the ring by level, calls the ring or the line around
 * it, steps frames where something animates, then reads back levels, angles, money or labels.
 * Levels come back in ring order, so the expected lists also pin which reels survive and where a
 * new one lands. A merge spans frames: it starts with a call, runs while IsMerging is set, and is
 * stepped to its end with FinishMerge before its result is read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "economy/CoinManager.h"
#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "economy/SaveSystem.h"
#include "effects/RotationFixer.h"
#include "engine/core/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "production/CustomResultRope.h"
#include "production/CustomResultRopePart.h"
#include "production/FactoryRope.h"
#include "production/InputReelController.h"
#include "support/LineWorld.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
// Replaces the ring's seats by `count` seats `step` degrees apart.
void UseSeats(LineWorld& line, int count, float step)
{
    InputReelGroup& ring = line.Ring();
    ring.ReelSitPoints.clear();
    for (int i = 0; i < count; ++i)
    {
        // The seats are children of the ring, so their angles are local to it and turn along with
        // it.
        Transform& seat = line.world.Create("TestSeat", &ring.GetTransform()).GetTransform();
        seat.SetLocalEulerAngles({0.0f, step * static_cast<float>(i), 0.0f});
        ring.ReelSitPoints.push_back(&seat);
    }
    // Comes after the list is refilled and before the tests add reels, so no reel sits on a seat
    // of the old list.
    ring.ClearFill();
}

// Steps frames until the running merge is over (or a generous limit).
void FinishMerge(LineWorld& line)
{
    // Returns at once when nothing is merging, so it can also follow a refused merge. Reaching the
    // 600 frames fails nothing here; the caller's own expectations have to notice a merge that is
    // still running.
    for (int frame = 0; frame < 600 && line.Ring().IsMerging; ++frame)
        line.Step();
}
} // namespace

TEST(InputReelGroupTest, ReelsSpreadOverTheSeatsAsEvenlyAsTheyAllow)
{
    LineWorld line;
    UseSeats(line, 8, 45.0f);
    line.AddReels({0});
    EXPECT_THAT(line.Angles(), ElementsAre(0.0f));
    line.AddReels({0});
    EXPECT_THAT(line.Angles(), ElementsAre(0.0f, 180.0f));
    // Even thirds would be 0, 120 and 240. With seats 45 degrees apart, 135 is 15 away from 120
    // while 90 is 30 away, and 225 beats 270 for 240 in the same way.
    line.AddReels({1});
    EXPECT_THAT(line.Angles(), ElementsAre(0.0f, 135.0f, 225.0f)) << "the free seats nearest 120 and 240";
    EXPECT_THAT(line.Levels(), ElementsAre(0, 0, 1)) << "every change keeps the old order";
    // One less than the number of reels: 2 for three reels here, and -1 for an emptied ring in the
    // removal test.
    EXPECT_EQ(line.Ring().CurrentRopeType, 2);
}

TEST(InputReelGroupTest, AFullRingRefusesAnotherReel)
{
    LineWorld line;
    UseSeats(line, 3, 120.0f);
    line.AddReels({0, 1, 2});
    EXPECT_FALSE(line.Ring().IsReelAddable());
    EXPECT_FALSE(line.Ring().AddInputReel(true, 3));
    EXPECT_THAT(line.Levels(), ElementsAre(0, 1, 2));
}

TEST(InputReelGroupTest, RemovalTakesEveryReelOfTheLevelAndRebuildsEvenWhenThereIsNone)
{
    LineWorld line;
    const int special = GameConfigManager::Instance->SpecialRopeLevel();
    // The special reels stand first, in the middle and last, so removal has to cope with gaps at
    // both ends and still keep 0 before 1.
    line.AddReels({special, 0, special, 1, special});
    EXPECT_TRUE(line.Ring().RemoveInputReel(special));
    EXPECT_THAT(line.Levels(), ElementsAre(0, 1));
    EXPECT_THAT(line.Angles(), ElementsAre(0.0f, 180.0f));

    // The Ref turns false once its reel is destroyed, which tells a rebuilt ring from an untouched
    // one even though the levels stay the same.
    const Ref<InputReelController> before(line.Ring().Ropes.front());
    // No reel has level 7. The result is true because the ring holds reels, not because one
    // matched; the emptied ring below returns false.
    EXPECT_TRUE(line.Ring().RemoveInputReel(7));
    EXPECT_FALSE(before) << "the ring was rebuilt all the same";

    EXPECT_TRUE(line.Ring().RemoveInputReel(0));
    EXPECT_TRUE(line.Ring().RemoveInputReel(1));
    EXPECT_EQ(line.Ring().CurrentRopeType, -1) << "an emptied ring draws no rope, and nothing breaks";
    EXPECT_FALSE(line.Ring().RemoveInputReel(1)) << "nothing to remove from an empty ring";
    // Stepping frames with no reels checks that the per-frame updates cope with an empty ring.
    line.Step(10);
}

TEST(InputReelGroupTest, MergeSelectionTakesTheLowestLevelAndOnAFullRingSettlesForFewer)
{
    struct Case
    {
        const char* what;
        int seats;
        std::vector<int> levels;
        bool mergable;
        std::vector<int> after;
    };
    // A merge drops the chosen reels and appends one that is a level higher: {1, 0, 1, 0, 1, 0}
    // loses its three 0s and gains a 1. It does not chain, so the four 1s left there stay. With a
    // free seat three of a kind are needed; a full ring accepts two, then a single one.
    const Case cases[] = {
        {"three of the lowest level go, earliest first", 12, {1, 0, 1, 0, 1, 0}, true, {1, 1, 1, 1}},
        {"of five of a level exactly three go", 12, {0, 0, 0, 0, 0, 1}, true, {0, 0, 1, 1}},
        {"two of each level and a free seat: nothing", 12, {0, 0, 1, 1}, false, {0, 0, 1, 1}},
        {"levels from the table's size up never merge", 12, {10, 10, 10, 11, 11, 11}, false, {10, 10, 10, 11, 11, 11}},
        {"a full ring takes two of a kind", 4, {3, 1, 1, 2}, true, {3, 2, 2}},
        {"a full ring of different levels lifts its lowest alone", 4, {3, 1, 0, 2}, true, {3, 1, 2, 1}},
        {"a full ring lifts its one reel below the table's size", 4, {10, 9, 10, 10}, true, {10, 10, 10, 10}},
        {"a full ring of levels from the table's size up has nothing to merge", 4, {10, 11, 10, 10}, false,
         {10, 11, 10, 10}},
    };
    for (const Case& c : cases)
    {
        LineWorld line;
        // Spreads the seats over the whole circle: 12 seats stand 30 degrees apart, 4 seats 90.
        UseSeats(line, c.seats, 360.0f / static_cast<float>(c.seats));
        line.AddReels(c.levels);
        EXPECT_EQ(line.Ring().IsMergable(), c.mergable) << c.what;
        bool calledBack = false;
        // Also called where nothing can merge, to show that the levels then stay as they were and
        // the callback does not run.
        line.Ring().MergeInputReel([&](int, const std::vector<int>&) { calledBack = true; });
        FinishMerge(line);
        EXPECT_THAT(line.Levels(), ElementsAreArray(c.after)) << c.what;
        EXPECT_EQ(calledBack, c.mergable) << c.what;
    }
}

TEST(InputReelGroupTest, TheMergeAnimatesThenRebuildsTheRingSavesAndCallsBackOnce)
{
    LineWorld line;
    line.AddReels({0, 2, 0, 0});
    // The front reel is one of the three level-0 reels that merge; the level-2 reel at index 1 is
    // the one that stays.
    const Ref<InputReelController> merged(line.Ring().Ropes.front());
    const glm::vec3 tipBefore = merged->BottomTip->Position();
    int newLevel = -1;
    int maxBefore = -1;
    int calls = 0;
    line.Line().MergeInputReel([&](const RopeSystemController::MergeEnd& end) {
        newLevel = end.NewRopeLevel;
        maxBefore = end.MaxLevelBeforeMerge;
        ++calls;
    });
    EXPECT_TRUE(line.Ring().IsMerging);
    EXPECT_LT(glm::length(merged->BottomTip->Position()), glm::length(tipBefore)) << "the first step is at once";
    // Already the count after the merge, 4 - 3 + 1 = 2, while Ropes still holds the four old
    // reels.
    EXPECT_EQ(line.Ring().InputReelCount, 2);
    EXPECT_EQ(merged->ReelMesh->Parent(), merged->BottomTip) << "the reel flies with the end of its strand";
    EXPECT_FALSE(merged->MRotationFixer->GetGameObject().ActiveSelf()) << "its price label goes out";
    EXPECT_TRUE(line.Ring().Ropes[1]->MRotationFixer->GetGameObject().ActiveSelf()) << "the level-2 reel stays";

    // Both calls arrive in mid-animation. The callback would raise calls to 2 if this merge were
    // queued or started, and the sale must not take reels off the ring.
    line.Line().MergeInputReel([&](const RopeSystemController::MergeEnd&) { ++calls; });
    line.Line().SellRolls(1.0f);
    EXPECT_EQ(line.Ring().Ropes.size(), 4u) << "the merged reels stay on the ring while it animates";

    FinishMerge(line);
    EXPECT_FALSE(line.Ring().IsMerging);
    EXPECT_EQ(calls, 1) << "a merge asked for during a merge is ignored";
    EXPECT_EQ(newLevel, 1);
    EXPECT_EQ(maxBefore, 2);
    EXPECT_THAT(line.Levels(), ElementsAre(2, 1)) << "the new reel comes last";
    EXPECT_THAT(line.Angles(), ElementsAre(0.0f, 180.0f));
    EXPECT_TRUE(line.Line().IsMergedTutorial);
    // Compared as exact text, so field order and number format count too. The levels and angles
    // are those of the rebuilt ring, which shows that the save comes after the rebuild.
    EXPECT_EQ(line.world.files.Files.at("InputReelSave0.json"),
              R"({"InputReelGroups":[{"Index":0,"InputReels":[{"ReelLevel":2,"RotY":0},{"ReelLevel":1,"RotY":180}]}]})");
}

TEST(InputReelGroupTest, AMergeOutlivesTheRingBeingRebuiltUnderIt)
{
    LineWorld line;
    line.AddReels({0, 0, 0});
    int newLevel = -1;
    line.Line().MergeInputReel([&](const RopeSystemController::MergeEnd& end) { newLevel = end.NewRopeLevel; });
    line.Step(3);
    // Adding a reel rebuilds the ring while three reels are merging. The 5 joins behind the three
    // 0s, they then leave, and the new 1 goes last: {5, 1}.
    line.Line().AddNewInputReel(5);
    FinishMerge(line);
    EXPECT_EQ(newLevel, 1);
    EXPECT_THAT(line.Levels(), ElementsAre(5, 1));
    EXPECT_EQ(line.Ring().InputReelCount, 2);

    line.AddReels({0, 0, 0});
    line.Line().MergeInputReel([&](const RopeSystemController::MergeEnd& end) { newLevel = end.NewRopeLevel; });
    // Takes away the very reels being merged from {5, 1, 0, 0, 0}. The count has to end at 2, not
    // at the 3 a finished merge would leave.
    line.Line().RemoveInputReel(0);
    FinishMerge(line);
    EXPECT_THAT(line.Levels(), ElementsAre(5, 1)) << "the merged reels were removed: the merge is given up";
    EXPECT_EQ(line.Ring().InputReelCount, 2);
}

TEST(InputReelGroupTest, BothTwistedRopesShowTheStrandsOfTheRingAfterEveryChange)
{
    LineWorld line;
    // Sorts a copy by pointer, so two lists match when they hold the same materials equally often,
    // whatever the strand order.
    const auto sorted = [](std::vector<std::shared_ptr<Material>> materials) {
        std::sort(materials.begin(), materials.end());
        return materials;
    };
    // The ring's rope up to the bar and the one the output reel takes in: five segments, each
    // with a strand of every reel, or none on an empty ring.
    const auto expectShown = [&](const std::string& after) {
        // Line, ring and output are looked up anew on each call, so the check still holds after
        // the scene is reloaded below.
        const auto strands = sorted(line.Line().GetCurrentMaterials());
        for (const Ref<GameObject>& rope : {line.Ring().OutputRope, line.Output().InputRope})
        {
            ASSERT_TRUE(rope) << after;
            const auto& parts = rope->GetComponent<CustomResultRope>()->Parts;
            EXPECT_EQ(parts.size(), strands.empty() ? 0u : std::size_t{FactoryRope::ResultRopeLength}) << after;
            for (const CustomResultRopePart* part : parts)
                EXPECT_EQ(sorted(part->MRenderer->SharedMaterials), strands) << after;
        }
    };
    expectShown("a first start");
    line.Line().AddNewInputReel(0);
    expectShown("an add");
    line.Line().AddNewInputReel(0);
    line.Line().AddNewInputReel(2);
    line.Line().AddNewInputReel(0);
    // The levels are {0, 0, 2, 0}, so the 0s merge into {2, 1}. An empty callback is accepted.
    ASSERT_TRUE(line.Line().MergeInputReel({}));
    FinishMerge(line);
    expectShown("a merge");
    const int special = GameConfigManager::Instance->SpecialRopeLevel();
    line.Line().AddNewInputReel(special);
    line.Line().RemoveInputReel(special);
    expectShown("the special rope's end");
    // Nothing is added after the reload, so the {2, 1} expected next has to come from the save.
    line.world.engine.LoadScene("Main");
    line.Step(2);
    ASSERT_THAT(line.Levels(), ElementsAre(2, 1));
    expectShown("a start on the saved ring");
    // Map 1 is unlocked before the travel. Its ring is empty, which covers the case of ropes
    // without segments.
    Utility::PrefUtility::SetMapUnlocked(1, true);
    ASSERT_TRUE(LevelSystem::MainLevelManager::Instance->TravelToMap(1));
    expectShown("a travel to an empty ring");
    ASSERT_TRUE(LevelSystem::MainLevelManager::Instance->TravelToMap(0));
    expectShown("a travel back");
}

TEST(InputReelGroupTest, APayoutComesOnTheFirstStepAboveHalfATurnAndAtMostOncePerStep)
{
    LineWorld line;
    line.AddReels({0, 0, 1});
    InputReelGroup& ring = line.Ring();
    const double before = CoinManager::Instance->Money;
    ring.Rotate(90.0f);
    ring.Rotate(90.0f);
    EXPECT_EQ(CoinManager::Instance->Money, before) << "exactly 180 is not above it";
    // The sum is now 180.5, above the half turn, so a payout falls due. The 0.5 left over is not
    // carried on: the counter returns to 0.
    ring.Rotate(0.5f);
    EXPECT_DOUBLE_EQ(CoinManager::Instance->Money, before + 4.1) << "1 + 1 + 2.1";
    EXPECT_EQ(ring.MoneyTotalRotate, 0.0f);

    // 700 degrees hold three full half turns and more, yet one step pays once. TotalRotate keeps
    // the whole sum: 90 + 90 + 0.5 + 700 = 880.5.
    ring.Rotate(700.0f);
    EXPECT_DOUBLE_EQ(CoinManager::Instance->Money, before + 8.2) << "one payout, the rest dropped";
    EXPECT_EQ(ring.MoneyTotalRotate, 0.0f);
    EXPECT_FLOAT_EQ(ring.TotalRotate, 880.5f);
    EXPECT_EQ(line.haptics.PulsesPlayed(), 1) << "the second pulse came while the first series ran";
}

TEST(InputReelGroupTest, APayoutRaisesTheMoneyByItsAmountHoweverMuchIsInTheWallet)
{
    // A first-level reel pays its base: the payout is the tuning value itself.
    const double wallets[] = {0.0, 1e7, 2.58e10, 1.8e11, 1e15};
    // These pairs are ones a float would lose: near 1e7 floats lie 1 apart, so adding 0.5 changes
    // nothing, and near 1.8e11 they lie 16384 apart, so 674 vanishes. A double still resolves
    // 0.125 at 1e15.
    const double payouts[] = {0.5, 674.0};
    for (const double wallet : wallets)
    {
        for (const double payout : payouts)
        {
            SCOPED_TRACE(testing::Message() << "$" << payout << " on a wallet of $" << wallet);
            LineWorld line;
            GameConfigManager::Instance->BaseMoneyPointGain = payout;
            Utility::PrefUtility::SetMoney(wallet);
            // Follows SetMoney, so that the manager counts on from the wallet just stored. The
            // reel then turns 181 degrees, enough for one payout.
            CoinManager::Instance->Reset();
            line.AddReels({0});
            line.Ring().Rotate(181.0f);
            EXPECT_NEAR(CoinManager::Instance->Money - wallet, payout, 1e-6) << "the whole payout counts";
            EXPECT_EQ(Utility::PrefUtility::GetMoney(), CoinManager::Instance->Money) << "and is stored";
        }
    }
}

TEST(InputReelGroupTest, PriceLabelsShowWhileTheLineIdlesAndTheIncomeLabelWaitsForTheFirstReel)
{
    LineWorld line;
    const InputReelGroup& ring = line.Ring();
    line.Step(30);
    EXPECT_FALSE(ring.ObjPerSec->ActiveSelf());
    line.AddReels({0, 1});
    line.Step(30);
    EXPECT_TRUE(ring.ObjPerSec->ActiveSelf());
    // Idle: 26.25 degrees per second, two payouts of 1 + 2.1 per turn.
    EXPECT_EQ(ring.TxtPerSec->Value, "$0.5/s");
    const auto& label = ring.Ropes[1]->MRotationFixer;
    EXPECT_TRUE(label->GetGameObject().ActiveSelf());
    EXPECT_EQ(label->TextLabel->Value, "$2.1");

    // Three taps lift the multiplier above 0.5, which hides the labels and switches the income
    // text to full speed. The text is read 15 frames later.
    for (int tap = 0; tap < 3; ++tap)
        line.Line().SpeedClick();
    line.Step();
    EXPECT_FALSE(label->GetGameObject().ActiveSelf()) << "hidden while the player taps";
    line.Step(15);
    EXPECT_EQ(ring.TxtPerSec->Value, "$3.0/s") << "full speed while the multiplier is above 0.5";
}
