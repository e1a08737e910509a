/*
 * Checks that the shared Instance pointer follows the newest live component, and that a second
 * live one is logged as an error. Adding a component sets the pointer, and destroying its object
 * clears it only where it still points to that component.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneSingleton.h"
#include "engine/platform/LogCapture.h"
#include "support/TestWorld.h"

namespace
{
// An empty type of the test's own, so its Instance is separate from that of other singleton
// classes.
class Ledger : public SceneSingleton<Ledger>
{
};
} // namespace

TEST(SceneSingletonTest, ASecondLiveOneIsOneErrorLineNamingItsClassAndEachGoesOnlyWithItself)
{
    TestWorld world;
    LogCapture log;
    GameObject& first = world.Create("Bank");
    Ledger& older = first.AddComponent<Ledger>();
    EXPECT_EQ(Ledger::Instance, &older) << "the one awake is the instance";
    EXPECT_EQ(log.ErrorCount(), 0) << "one live component is no fault";

    GameObject& second = world.Create("Vault");
    Ledger& newer = second.AddComponent<Ledger>();
    EXPECT_EQ(Ledger::Instance, &newer) << "the newer one takes over";
    ASSERT_EQ(log.ErrorCount(), 1) << "a second live one is said once";
    EXPECT_TRUE(log.Contains("A second live ") && log.Contains("Ledger on 'Vault' replaces the one on 'Bank'"))
        << "the line names the class as written and both objects: " << log.Texts().back();

    // The older one goes after it has been replaced; clearing the pointer without comparing would
    // lose the live newer one.
    world.GetScene().DestroyImmediate(first);
    EXPECT_EQ(Ledger::Instance, &newer) << "the older one going leaves the instance as it is";
    world.GetScene().DestroyImmediate(second);
    EXPECT_EQ(Ledger::Instance, nullptr) << "the instance going leaves none";
}
