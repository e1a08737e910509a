/*
 * Checks how handles, listeners and subscriptions behave when one side goes before the other. A
 * Ref follows the life of its target, and a Subscription ties a listener to its own scope.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "support/TestWorld.h"

TEST(RefTest, ReadsAsEmptyOnceItsTargetIsGoneAndNeverBefore)
{
    TestWorld world;
    GameObject& popup = world.Create("Popup");
    const Ref<GameObject> first(popup);
    const Ref<GameObject> copy = first;
    EXPECT_TRUE(copy);
    EXPECT_EQ(copy.Get(), &popup);
    EXPECT_EQ(copy, first);

    world.GetScene().DestroyImmediate(popup);
    EXPECT_FALSE(first);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(Ref<GameObject>()) << "a handle never set is empty too";
}

TEST(EventTest, InvokesEverySubscriberAndToleratesChangesDuringInvoke)
{
    Event<int> onRopeAdd;
    onRopeAdd.Invoke(1);

    int sum = 0;
    // Declared ahead of the first listener, which captures it by reference; the id is filled in
    // once the second listener exists.
    Event<int>::ListenerId second = 0;
    onRopeAdd.AddListener([&](int value) {
        sum += value;
        onRopeAdd.RemoveListener(second);
    });
    second = onRopeAdd.AddListener([&](int value) { sum += 10 * value; });
    // Both listeners still run here, 1 + 10 = 11, although the first removes the second on the
    // way. The next invoke adds only 1.
    onRopeAdd.Invoke(1);
    EXPECT_EQ(sum, 11) << "removal takes effect from the next invoke";
    onRopeAdd.Invoke(1);
    EXPECT_EQ(sum, 12);
}

TEST(EventTest, ASubscriptionListensUntilItGoesAndOutlivesItsEventHarmlessly)
{
    int calls = 0;
    // Held by pointer so that the event can be destroyed while a subscription to it is still
    // alive.
    auto onRopeAdd = std::make_unique<Event<int>>();
    {
        const Subscription menu = onRopeAdd->Subscribe([&](int value) { calls += value; });
        onRopeAdd->Invoke(1);
        EXPECT_EQ(calls, 1) << "a kept subscription listens";
    }
    onRopeAdd->Invoke(1);
    EXPECT_EQ(calls, 1) << "a subscriber that went first leaves no listener behind";

    Subscription moved;
    {
        Subscription first = onRopeAdd->Subscribe([&](int value) { calls += 10 * value; });
        // The emptied subscription is destroyed at the end of this block and must not take the
        // listener with it.
        moved = std::move(first);
    }
    onRopeAdd->Invoke(1);
    EXPECT_EQ(calls, 11) << "a moved subscription still holds its listener";

    onRopeAdd.reset();
    moved.Reset();
    EXPECT_EQ(calls, 11) << "an event that went first leaves its subscriptions nothing to remove";
}
