/*
 * Checks how the output reel winds rope into rolls, what the rolls are worth and what a sale
 * leaves behind. The tests add reels to a world, then turn the output by hand with Turn or WindTo,
 * so the parts wound follow from known angles: four degrees of line rotation make one degree of
 * roll rotation. Up to ten of the newest rolls are objects in Rolls, while older ones move to
 * SettledRolls and still count for the roll count, the value and the middle point. An index into
 * Rolls is therefore the roll's overall number only while SettledRolls is empty.
 */
#include <algorithm>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "economy/CoinManager.h"
#include "economy/Formulas.h"
#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "economy/TextUtility.h"
#include "engine/core/MeshInstances.h"
#include "engine/core/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "production/CustomRoll.h"
#include "production/CustomRollPart.h"
#include "support/AdsWorld.h"
#include "support/LineWorld.h"
#include "ui/MenuGame.h"
#include "upgrades/BonusManager.h"

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;

namespace
{
// Turns the output reel by hand, one physics step of `amount` degrees of line rotation.
void Turn(LineWorld& line, float amount, int steps = 1)
{
    for (int i = 0; i < steps; ++i)
        line.Output().Rotate(amount);
}

// Turns until `rolls` rolls wait: each 244-degree step passes the part rhythm once (61 degrees
// of roll rotation).
void WindTo(LineWorld& line, int rolls)
{
    // There is no limit on the steps, so the line needs its reels before the call: if no roll ever
    // came, this would not return. It stops on the very step that creates the last roll asked for,
    // which therefore is not yet full.
    while (line.Output().RollCount() < rolls)
        Turn(line, 244.0f);
}
} // namespace

TEST(RollsTest, TheFirstRollComesOnTheStepThatStartsAbove15AndHoldsOnePart)
{
    LineWorld line;
    line.AddReels({0, 0, 1});
    Turn(line, 60.0f);
    EXPECT_EQ(line.Output().RollCount(), 0) << "15 degrees of roll rotation, not above";
    Turn(line, 4.0f);
    EXPECT_EQ(line.Output().RollCount(), 0) << "the test reads the value from before the step";
    // This step starts at (60 + 4) / 4 = 16 degrees, above 15, so the roll is created now. The
    // step before ended at 16 but had started at 15.
    Turn(line, 4.0f);
    ASSERT_EQ(line.Output().RollCount(), 1);
    EXPECT_EQ(line.Output().Rolls[0]->Parts.size(), 1u);
    EXPECT_FALSE(line.Output().Rolls[0]->Parts[0]->MRenderer->IsClosed) << "its inside shows until it is wound all round";
    EXPECT_DOUBLE_EQ(line.Output().CalculateMoney(), 4.1) << "three strands: 1 + 1 + 2.1";
    // The label shows whole dollars, so 4.1 reads as 4 while the value itself keeps its fraction.
    EXPECT_EQ(line.Output().TxtCurrentMoney->Value, "$4");
}

// A line holds ten rolls, each 0.15 further along x than the one before it. Starting the eleventh
// goes back to the first x, grows the scale by 0.2 and settles the oldest roll, all on one step.
TEST(RollsTest, RollsWindInLinesOfTenAndTheEleventhStartsANewLargerLine)
{
    LineWorld line;
    line.AddReels({0});
    OutputReelController& output = line.Output();
    WindTo(line, 10);
    // Taken as a copy, because the object of the first roll is gone by the time the settled roll
    // is compared with this position.
    const glm::vec3 firstAt = output.Rolls[0]->GetTransform().LocalPosition();
    EXPECT_NEAR(output.Rolls[1]->GetTransform().LocalPosition().x - firstAt.x, -0.15f, 1e-4f);
    EXPECT_EQ(output.Rolls[9]->PreviousRoll, output.Rolls[8]);

    WindTo(line, 11);
    // Eleven rolls exist but Rolls holds ten of them, so the eleventh is reached from the back and
    // not by index 10.
    const CustomRoll& eleventh = *output.Rolls.back();
    EXPECT_EQ(eleventh.PreviousRoll, nullptr) << "the first roll of a line takes its rope from the line";
    EXPECT_NEAR(eleventh.GetTransform().LocalPosition().x, firstAt.x, 1e-4f);
    EXPECT_FLOAT_EQ(eleventh.GetTransform().LocalScale().x, 1.2f);
    ASSERT_EQ(output.SettledRolls.size(), 1u) << "once eleven rolls exist the first no longer takes parts";
    EXPECT_EQ(output.Rolls.size(), 10u) << "and is no longer an object";
    EXPECT_EQ(output.SettledRolls[0].LocalPosition(), firstAt);
    EXPECT_EQ(output.SettledRolls[0].PartCount(), 6);
}

TEST(RollsTest, ARollWhoseRollBeforeIsNoLongerWoundGoesOnCopyingThatRollsOldestPart)
{
    LineWorld line;
    line.AddReels({0});
    OutputReelController& output = line.Output();
    WindTo(line, 11);
    // The second roll of the first line now copies what the settled first roll last showed,
    // while the second line's first roll takes the new rope of three strands.
    line.AddReels({0, 0});
    // Three steps wind new parts on the live rolls without starting a twelfth roll, so Rolls[0] is
    // still the second roll of the first line. With one reel the parts read type 0, and with two
    // more reels the newly wound ones read 2.
    Turn(line, 244.0f, 3);
    ASSERT_EQ(output.RollCount(), 11);
    EXPECT_THAT(output.Rolls[0]->GetRollTypes(), Each(0)) << "its source never changes again";
    EXPECT_THAT(output.Rolls.back()->GetRollTypes(), Contains(2));
}

TEST(RollsTest, HoweverManyLinesAreWoundTheWindingStaysAsThickAndAsWideAsTheFitAndASaleRestoresIt)
{
    LineWorld line;
    line.AddReels({0});
    OutputReelController& output = line.Output();
    // LossyScale includes the scale of the parents, so it gives the size as drawn, while
    // LocalScale below is the roll's own. The newest roll is looked up at each call because
    // further turns replace it.
    const auto outerDrawnScale = [&] { return output.Rolls.back()->GetTransform().LossyScale(); };
    // 25 steps of 61 degrees are 1525 degrees, a little over four full turns, which keeps the
    // count well within the first line.
    Turn(line, 244.0f, 25);
    ASSERT_EQ(output.RollCount() / output.MaxLineCount, 0);
    EXPECT_NEAR(outerDrawnScale().y, 1.0f, 1e-4f) << "one line is drawn as it is";

    // A dozen lines and more: the outer one is over three times as thick as a first roll.
    Turn(line, 244.0f, 700);
    // Zero-based line of the newest roll. One is taken off first so that a full line does not
    // count as the next: roll 10 gives 9 / 10 = 0 and roll 11 gives 10 / 10 = 1.
    const int outerLine = (output.RollCount() - 1) / output.MaxLineCount;
    ASSERT_GE(outerLine, 11);
    EXPECT_FLOAT_EQ(output.Rolls.back()->GetTransform().LocalScale().y, 1.0f + 0.2f * static_cast<float>(outerLine))
        << "the roll keeps its scale";
    EXPECT_NEAR(outerDrawnScale().y, OutputReelController::FitLineScale, 1e-3f);
    EXPECT_NEAR(outerDrawnScale().z, OutputReelController::FitLineScale, 1e-3f);
    // Both rolls have to lie on the same line for this distance. With ten live rolls that fails
    // when the count ends in 9: Rolls[0] is then the last of its line and Rolls[1] the first of
    // the next, so changing the number of steps can break the check.
    EXPECT_NEAR(output.Rolls[1]->GetTransform().Position().x - output.Rolls[0]->GetTransform().Position().x, -0.15f,
                1e-4f)
        << "never squeezed along the bar";
    EXPECT_FLOAT_EQ(outerDrawnScale().x, 1.0f + 0.2f * static_cast<float>(outerLine)) << "as wide as the line gives it";

    // Past the twenty-first line a roll is no wider, while it still grows round the bar.
    Turn(line, 244.0f, 1000);
    const int laterLine = (output.RollCount() - 1) / output.MaxLineCount;
    ASSERT_GE(laterLine, 25);
    EXPECT_FLOAT_EQ(output.Rolls.back()->GetTransform().LocalScale().y, 1.0f + 0.2f * static_cast<float>(laterLine));
    EXPECT_FLOAT_EQ(outerDrawnScale().x, OutputReelController::FitRollWidth);
    EXPECT_NEAR(outerDrawnScale().y, OutputReelController::FitLineScale, 1e-3f);

    line.Line().SellRolls(1.0f);
    Turn(line, 244.0f, 3);
    ASSERT_EQ(output.RollCount(), 1);
    EXPECT_NEAR(outerDrawnScale().y, 1.0f, 1e-4f);
}

// A roll has room for six parts. Winding goes on after that, and each new part takes the slot of
// the oldest one, so the parts stay six and their angles stay put while the rope they show
// changes.
TEST(RollsTest, AFullRollReplacesItsOldestPartAtThatPartsAngle)
{
    LineWorld line;
    line.AddReels({0});
    // The first step winds two parts (the roll and its first new part), then one a step.
    Turn(line, 244.0f, 5);
    CustomRoll& roll = *line.Output().Rolls[0];
    EXPECT_TRUE(roll.IsFilled());
    EXPECT_FLOAT_EQ(roll.FillPropotion(), 1.0f);
    for (const CustomRollPart* part : roll.Parts)
        EXPECT_TRUE(part->MRenderer->IsClosed) << "wound all round, it hides its inside";
    // Copied before the next steps, which wind these two slots again.
    const glm::quat angles[] = {roll.Parts[0]->GetTransform().LocalRotation(),
                                roll.Parts[1]->GetTransform().LocalRotation()};
    const CustomRollPart* first = roll.Parts[0];
    Turn(line, 244.0f);
    // ActiveIndex goes on counting past the six slots: five steps wound 2 + 4 = 6 parts, and the
    // sixth step winds the seventh, which lands in slot 6 % 6 = 0.
    EXPECT_EQ(roll.ActiveIndex, 7);
    EXPECT_EQ(roll.Parts.size(), 6u);
    EXPECT_EQ(roll.Parts[0], first) << "the same rope: the oldest part's object is wound again";
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared: 1 means equal angles whichever sign comes out.
    EXPECT_NEAR(glm::abs(glm::dot(roll.Parts[0]->GetTransform().LocalRotation(), angles[0])), 1.0f, 1e-5f);

    // Another rope comes from another template: a new part, at the replaced one's angle.
    const Ref<CustomRollPart> second(roll.Parts[1]);
    line.AddReels({0});
    Turn(line, 244.0f);
    EXPECT_FALSE(second) << "the eighth part replaced the second";
    EXPECT_EQ(roll.Parts[1]->RopeType, 1);
    EXPECT_NEAR(glm::abs(glm::dot(roll.Parts[1]->GetTransform().LocalRotation(), angles[1])), 1.0f, 1e-5f);
}

// New rope enters at the first roll of a line, and each later roll takes over what the roll before
// it wound longest ago. A change of rope therefore needs about a full turn to pass from one roll
// to the next.
TEST(RollsTest, APartCopiesTheOldestPartOfTheRollBeforeIt)
{
    LineWorld line;
    line.AddReels({0});
    Turn(line, 244.0f, 7);
    ASSERT_EQ(line.Output().RollCount(), 2);
    // The reel is added once the second roll exists. After one more step the first roll has a
    // single part of the new rope, which is its newest, so its oldest part, the one copied, is
    // still type 0.
    line.Ring().AddInputReel(false, 3);
    Turn(line, 244.0f);
    const CustomRoll& second = *line.Output().Rolls[1];
    EXPECT_THAT(second.GetRollTypes(), ElementsAre(0, 0, 0, 0)) << "the new rope travels along the line, not at once";
    EXPECT_THAT(line.Output().Rolls[0]->GetRollTypes(), Contains(1)) << "the line's own roll takes it first";
}

TEST(RollsTest, ASaleIsRefusedAtAValueOfExactlyOneAndOtherwiseEmptiesTheReel)
{
    LineWorld line;
    line.AddReels({0});
    // The first step ends at 68 / 4 = 17 degrees, and the second starts above 15 and creates the
    // roll. Its one part of one strand is worth exactly 1, the edge the sale is tested at.
    Turn(line, 68.0f, 2);
    ASSERT_DOUBLE_EQ(line.Output().CalculateMoney(), 1.0);
    const double before = CoinManager::Instance->Money;
    line.Line().OnSell();
    EXPECT_EQ(line.Output().RollCount(), 1) << "worth exactly 1: refused";

    // 61 more degrees pass the part rhythm once, so a second part is added and the value is 1 + 1
    // = 2. Sold at three times, it pays 6.
    Turn(line, 244.0f);
    ASSERT_DOUBLE_EQ(line.Output().CalculateMoney(), 2.0);
    line.Line().SellRolls(3.0f);
    EXPECT_EQ(line.Output().RollCount(), 0);
    EXPECT_DOUBLE_EQ(CoinManager::Instance->Money, before + 6.0);
    EXPECT_EQ(line.Output().TxtCurrentMoney->Value, "$0");
    // A sale also takes back the rotation gathered so far, so the next roll starts from the same
    // count as the very first one. With no rolls the middle point is the zero vector.
    EXPECT_EQ(line.Output().RotationToRoll, 0.0f);
    EXPECT_EQ(line.Output().GetRollsMiddleWorldPoint(), glm::vec3(0.0f));
}

TEST(RollsTest, AStepOfMoreThanHalfATurnFromASaleCreatesTheRollFirst)
{
    LineWorld line;
    line.AddReels({0, 0});
    // One step of 400 / 4 = 100 degrees of roll rotation. It starts at 0, so the test of the value
    // before the step would not create a roll; a step this long creates it anyway, and the part
    // that falls due in the same step has a roll to go on.
    Turn(line, 400.0f);
    ASSERT_EQ(line.Output().RollCount(), 1);
    EXPECT_EQ(line.Output().Rolls[0]->Parts.size(), 2u);
}

TEST(RollsTest, APartIsWorthTheRollGainOfEveryStrandItShows)
{
    LineWorld line;
    line.AddReels({0, 0, 0});
    Turn(line, 68.0f, 2);
    EXPECT_DOUBLE_EQ(line.Output().Rolls[0]->Parts[0]->GetMoneyValue(), 3.0);
}

// Keeps its own record of every strand wound and sums it anew to check the reel's value. The
// comparison is exact, so the reel may not drift from the full sum, not even by rounding.
TEST(RollsTest, TheRollsValueIsEveryPartsWorthSummedInOrderExactlyAsRollsPileUpAndTheIncomeLevelChanges)
{
    LineWorld line;
    line.AddReels({0, 1, 2, 3, 4, 5, 6});
    OutputReelController& output = line.Output();
    const GameConfigManager& config = *GameConfigManager::Instance;
    // The strand levels of every part of every roll, by roll, as last seen while it was wound
    // (a roll no longer wound never changes again).
    std::vector<std::vector<std::vector<int>>> strands;
    const auto turn = [&](int steps) {
        for (int i = 0; i < steps; ++i)
        {
            // Recorded after each single step, since a roll that settles leaves Rolls and its
            // parts can no longer be read there.
            Turn(line, 244.0f);
            strands.resize(static_cast<std::size_t>(output.RollCount()));
            for (std::size_t live = 0; live < output.Rolls.size(); ++live)
            {
                // Settled rolls come first in the overall order. With 12 settled, Rolls[0] is roll
                // 12 of the record.
                std::vector<std::vector<int>>& roll = strands[output.SettledRolls.size() + live];
                // Rebuilt whole, because winding replaces parts in the middle of a full roll and
                // not just at its end.
                roll.clear();
                for (const CustomRollPart* part : output.Rolls[live]->Parts)
                {
                    std::vector<int>& levels = roll.emplace_back();
                    for (const auto& material : part->GetMaterials())
                        levels.push_back(config.MaterialToRopeLevel(material.get()));
                }
            }
        }
    };
    // The design's walk: every roll, every part, every strand, at the income level of now.
    const auto everyStrand = [&] {
        const int incomeLevel = Utility::PrefUtility::GetIncomeLevel();
        double money = 0.0;
        for (const auto& roll : strands)
        {
            double rollValue = 0.0;
            for (const auto& part : roll)
            {
                double partValue = 0.0;
                for (const int level : part)
                    partValue += config.GetRollSingleRopeGain(level, incomeLevel);
                rollValue += partValue;
            }
            money += rollValue;
        }
        return money;
    };

    // Rolls of different ropes, more lines than one, a new income level, then a sale.
    for (int round = 0; round < 4; ++round)
    {
        line.Ring().AddInputReel(false, round + 7);
        turn(40);
        ASSERT_EQ(output.CalculateMoney(), everyStrand()) << "round " << round << ", " << output.RollCount() << " rolls";
        EXPECT_EQ(output.TxtCurrentMoney->Value, Utility::TextUtility::Dollars(everyStrand(), "0"));
    }
    // Four rounds of 40 steps turn 160 * 61 = 9760 degrees, about 27 turns, which leaves well over
    // ten rolls settled.
    ASSERT_GT(output.SettledRolls.size(), 10u) << "lines of rolls no longer wound";
    // The value is read next without a step between, so CalculateMoney has to take up the new
    // level by itself, for settled rolls as well.
    Utility::PrefUtility::SetIncomeLevel(3);
    EXPECT_EQ(output.CalculateMoney(), everyStrand()) << "every roll valued afresh at the new income level";
    turn(3);
    EXPECT_EQ(output.CalculateMoney(), everyStrand());

    line.Line().OnSell();
    ASSERT_EQ(output.RollCount(), 0);
    EXPECT_EQ(output.CalculateMoney(), 0.0);
    // Needed because resize() in turn would keep the strands of the sold rolls at the front of the
    // record.
    strands.clear();
    turn(12);
    EXPECT_EQ(output.CalculateMoney(), everyStrand()) << "the rolls after a sale start from nothing";
}

TEST(RollsTest, ABarOfThousandsOfRollsKeepsOnlyTheWoundOnesAsObjectsAndASaleClearsItInOneStep)
{
    LineWorld line;
    line.AddReels({0, 1, 2});
    OutputReelController& output = line.Output();
    const Scene& scene = line.world.GetScene();
    WindTo(line, 25);
    // The rolls sit on the rotator's axis, 0.15 apart from the start point, line after line.
    float x = 0.0f;
    for (int roll = 0; roll < 25; ++roll)
        x += 0.675f - 0.15f * static_cast<float>(roll % 10);
    const glm::vec3 middle = output.GetRollsMiddleWorldPoint();
    EXPECT_NEAR(middle.x, x / 25.0f, 1e-4f) << "settled rolls count where they sit";
    EXPECT_NEAR(middle.y, 5.0f, 1e-4f);

    WindTo(line, 300);
    // Counted with the ten live rolls already there. Both 300 and 2000 stop on the step that
    // starts the tenth roll of a line, so the two counts are taken at like moments.
    const std::size_t objects = scene.ObjectCount();
    WindTo(line, 2000);
    EXPECT_EQ(scene.ObjectCount(), objects) << "a waiting roll is no object";
    EXPECT_EQ(output.Rolls.size(), 10u);
    const std::vector<int> parts = output.RollPartCounts();
    ASSERT_EQ(parts.size(), 2000u);
    EXPECT_EQ(std::count(parts.begin(), parts.end() - 1, 6), 1999) << "every roll but the newest is full";
    // What is drawn of the settled rolls: the line under the one being wound, as copies of
    // their coils; the rest is covered.
    EXPECT_EQ(output.SettledRollCopies->GroupCount(), 10);
    EXPECT_EQ(output.SettledRollCopies->Copies().size(), 10u * 6u) << "six parts a roll";

    // Read before the sale, which empties the reel. The sale has to return this same value and add
    // it to the wallet.
    const double value = output.CalculateMoney();
    const double before = CoinManager::Instance->Money;
    EXPECT_EQ(output.SellRolls(1.0f), value);
    EXPECT_EQ(CoinManager::Instance->Money, before + value);
    EXPECT_EQ(output.RollCount(), 0);
    EXPECT_TRUE(output.SettledRolls.empty());
    EXPECT_EQ(output.SettledRollCopies->GroupCount(), 0);
    EXPECT_EQ(output.GetRollsMiddleWorldPoint(), glm::vec3(0.0f));
}

// Runs the same overflow through three ways of selling. In each, the rolls go, the wallet stops at
// its largest amount, and this is logged without counting as an error.
TEST(RollsTest, ASaleWhoseTotalOverflowsFillsTheWalletToTheLargestAmountAndNoSaleLosesItsRolls)
{
    using Utility::Formulas;
    struct Case
    {
        const char* what;
        // Called once the case's own world exists, so the Instance pointers used inside are looked
        // up then and not when the table is built.
        std::function<void(AdsWorld&)> sell;
    };
    const Case cases[] = {
        {"the sell button", [](AdsWorld&) { UI::MenuGame::Instance->OnClick_Sell(); }},
        {"the five-times sale", [](AdsWorld& ads) {
             UI::MenuGame::Instance->OnClick_Sell5X();
             ads.WatchVideo();
         }},
        {"a travel to another map", [](AdsWorld&) {
             Utility::PrefUtility::SetMapUnlocked(1, true);
             // A failed ASSERT leaves just this lambda, so the checks after the call still run and
             // report as well.
             ASSERT_TRUE(LevelSystem::MainLevelManager::Instance->TravelToMap(1));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AdsWorld ads;
        // Every strand worth nearly the most there is: the rolls' value is held at the largest
        // amount, and on a wallet of 1e308 no sale of them fits.
        GameConfigManager::Instance->BaseRollPartGain = 1e308;
        ads.AddReels({0});
        // The first step winds two parts, so their sum would be 2e308, past the largest double of
        // about 1.8e308. One part alone would still fit.
        WindTo(ads, 1);
        OutputReelController& output = ads.Output();
        ASSERT_EQ(output.CalculateMoney(), Formulas::MaxAmount) << "the rolls' value is held, not infinite";
        // 1e308 is itself a finite amount, so it is the sale that takes the wallet past its limit.
        Utility::PrefUtility::SetMoney(1e308);
        CoinManager::Instance->Reset();
        // Compared as a difference, so that errors logged while the world was set up do not count
        // against the sale.
        const int errorsBefore = ads.world.log.ErrorCount();

        c.sell(ads);
        EXPECT_EQ(output.RollCount(), 0) << "the rolls are sold";
        EXPECT_EQ(CoinManager::Instance->Money, Formulas::MaxAmount) << "for all the wallet holds, not for nothing";
        EXPECT_EQ(Utility::PrefUtility::GetMoney(), Formulas::MaxAmount) << "and it is stored";
        EXPECT_EQ(ads.world.log.ErrorCount(), errorsBefore) << "a full wallet is no fault";
        EXPECT_TRUE(ads.world.log.Contains("the money reaches the largest amount it can hold"));
    }
}
