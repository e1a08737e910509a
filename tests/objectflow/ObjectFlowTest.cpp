/*
 * Checks the life of the coins in a flow: taken from the pool or made, spread around the start,
 * sent to the target and returned when they land. The fixture sets up one flow with linear curves
 * and counts the coins made, which tells reuse from creation. Tests set the amount and spread
 * before calling Flow(), then step the world to move the coins.
 */
#include <gtest/gtest.h>

#include "objectflow/ObjectFlow.h"
#include "support/TestWorld.h"

namespace
{
class ObjectFlowTest : public ::testing::Test
{
protected:
    ObjectFlowTest()
    {
        GameObject& object = world.Create("Flow");
        object.GetTransform().SetPosition({100.0f, 100.0f, 0.0f});
        flow = &object.AddComponent<ObjectFlow>();
        // The callback counts coins made from the template; a coin reused from the pool leaves the
        // count alone.
        flow->Projectile = Template("Coin", [this](GameObject&) { ++made; });
        flow->TargetPos = {400.0f, 50.0f, 0.0f};
        flow->ExplosionCurveX = flow->ExplosionCurveY = AnimationCurve::Linear();
        flow->FlowCurveX = flow->FlowCurveY = AnimationCurve::Linear();
    }

    void RunUntilLanded(int limit = 600)
    {
        // Stops at the limit too, so callers still check that nothing is in flight.
        for (int frame = 0; frame < limit && !flow->InFlight().empty(); ++frame)
            world.Step();
    }

    TestWorld world;
    ObjectFlow* flow = nullptr;
    int made = 0;
};
} // namespace

TEST_F(ObjectFlowTest, CoinsBurstNearTheStartThenFlyToTheTargetAndGoBackToThePool)
{
    flow->Amount = 6;
    flow->Flow();
    ASSERT_EQ(flow->InFlight().size(), 6u) << "a flow asked for before the first frame makes its pool then";
    const FlowObject& coin = *flow->InFlight().front();
    EXPECT_LE(glm::abs(coin.target.x - 100.0f), flow->SpreadRadius);
    EXPECT_LE(glm::abs(coin.target.y - 100.0f), flow->SpreadRadius);

    world.Step(25);
    for (const auto& flying : flow->InFlight())
        EXPECT_EQ(flying->target, flow->TargetPos) << "after the burst, every coin heads for the target";
    RunUntilLanded();
    EXPECT_TRUE(flow->InFlight().empty());
    EXPECT_EQ(flow->PooledCount(), 6u);
    EXPECT_EQ(made, 6);
}

TEST_F(ObjectFlowTest, ANewFlowTakesBackTheCoinsInFlightAndTheyAreReusedOldestFirst)
{
    flow->Amount = 4;
    flow->Flow();
    world.Step(3);
    // Holding the pointer lets the test recognise the same coin after it has been through the
    // pool.
    const std::shared_ptr<FlowObject> first = flow->InFlight().front();
    flow->Amount = 3;
    flow->Flow();
    EXPECT_EQ(flow->InFlight().size(), 3u);
    EXPECT_EQ(flow->InFlight().front(), first) << "the oldest returned serves first";
    // Four coins came back and three went out again, which leaves one.
    EXPECT_EQ(flow->PooledCount(), 1u);
    EXPECT_EQ(made, 4) << "nothing new is made while the pool has coins";
}

TEST_F(ObjectFlowTest, NoSpreadGoesStraightToTheFlowAndNoAmountStillStartsFlowing)
{
    flow->SpreadRadius = 0.0f;
    flow->Amount = 2;
    flow->Flow();
    // With no spread there is no burst to wait for: one frame is enough for the final target.
    world.Step();
    EXPECT_EQ(flow->InFlight().front()->target, flow->TargetPos);

    flow->Amount = 0;
    flow->Flow();
    EXPECT_TRUE(flow->InFlight().empty());
    EXPECT_TRUE(flow->IsFlowing());
}

TEST_F(ObjectFlowTest, ACoinFollowsAMovingTarget)
{
    GameObject& target = world.Create("Target");
    target.GetTransform().SetPosition({300.0f, 300.0f, 0.0f});
    flow->Target = &target.GetTransform();
    flow->SpreadRadius = 0.0f;
    flow->Amount = 1;
    flow->Flow();
    world.Step();
    // Moved in mid-flight, so the flow must read the transform again after the start; TargetPos
    // ends at the new place.
    target.GetTransform().SetPosition({50.0f, 400.0f, 0.0f});
    RunUntilLanded();
    EXPECT_EQ(flow->TargetPos, glm::vec3(50.0f, 400.0f, 0.0f));
    EXPECT_TRUE(flow->InFlight().empty());
}
