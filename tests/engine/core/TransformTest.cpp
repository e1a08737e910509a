/*
 * Checks the rotation conventions of Transform and how local and world poses follow from each
 * other as nodes are moved, turned, scaled and given new parents. Expected values are worked out
 * by hand for small hierarchies. The last test instead compares a chain that is read before each
 * move with one that is not, to show that no stale world pose is returned.
 */
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace
{
// A failure is reported at a line in this helper, so the label is what identifies the case.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}
} // namespace

TEST(TransformTest, EulerAnglesReadBackAsSetWithinZeroTo360)
{
    // X stays clear of 90 and 270 degrees, where Y and Z turn about the same axis and their
    // separate values cannot be recovered.
    const glm::vec3 cases[] = {
        {0, 0, 0}, {0, 37.5f, 0}, {0, 157.5f, 0}, {0, 359.0f, 0}, {30, 45, 60}, {350, 10, 200}, {0, 0, 90},
    };
    for (const glm::vec3& angles : cases)
        ExpectNear(Transform::QuaternionToEuler(Transform::EulerToQuaternion(angles)), angles, "round trip");
    ExpectNear(Transform::QuaternionToEuler(Transform::EulerToQuaternion({0, -30, 0})), {0, 330, 0},
               "negative angles wrap");
    ExpectNear(Transform::QuaternionToEuler(Transform::EulerToQuaternion({0, 390, 0})), {0, 30, 0},
               "full turns wrap");
}

TEST(TransformTest, EulerOrderIsZThenXThenY)
{
    // Z by 90 turns +X into +Y; then X by 90 turns +Y into +Z.
    const glm::vec3 turned = Transform::EulerToQuaternion({90, 0, 90}) * glm::vec3(1, 0, 0);
    // The other order would give (0, 1, 0): X leaves +X where it is, then Z turns it into +Y.
    ExpectNear(turned, {0, 0, 1}, "Z first, then X");
}

TEST(TransformTest, WorldPoseFollowsTheParentChain)
{
    TestWorld world;
    GameObject& parent = world.Create("Parent");
    GameObject& child = world.Create("Child", &parent.GetTransform());
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    child.GetTransform().SetLocalPosition({1, 0, 0});

    // Scale, then rotation, then position: (1, 0, 0) doubles to (2, 0, 0), the 90 degree turn
    // about Y makes it (0, 0, -2), and the parent's position adds 10 to x.
    ExpectNear(child.GetTransform().Position(), {10, 0, -2}, "rotated and scaled by the parent");
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2}, "scale multiplies");
    child.GetTransform().SetPosition({10, 5, 0});
    // Undoing the parent in reverse: the offset (0, 5, 0) is unaffected by a turn about Y, and
    // halving it gives 2.5.
    ExpectNear(child.GetTransform().LocalPosition(), {0, 2.5f, 0}, "world position set through the parent");
}

TEST(TransformTest, ChangingParentKeepsTheWorldPoseUnlessAskedNotTo)
{
    TestWorld world;
    GameObject& a = world.Create("A");
    GameObject& b = world.Create("B");
    GameObject& item = world.Create("Item", &a.GetTransform());
    a.GetTransform().SetPosition({5, 0, 0});
    b.GetTransform().SetPosition({0, 3, 0});
    b.GetTransform().SetLocalEulerAngles({0, 0, 90});
    item.GetTransform().SetLocalPosition({1, 0, 0});

    item.GetTransform().SetParent(&b.GetTransform());
    // The item stood at 5 + 1 = 6 under A. Its local values must change under B for the world pose
    // to stay.
    ExpectNear(item.GetTransform().Position(), {6, 0, 0}, "world position kept");
    ExpectNear(item.GetTransform().Rotation() * glm::vec3(1, 0, 0), {1, 0, 0}, "world rotation kept");
    EXPECT_EQ(a.GetTransform().Children().size(), 0u);
    EXPECT_EQ(b.GetTransform().Children().size(), 1u);

    item.GetTransform().SetParent(&a.GetTransform(), false);
    // These are the values it had under B: the offset (6, -3, 0) turned back by 90 degrees about
    // Z. Carried over to A at x = 5, they move the item to (2, -6, 0) in the world.
    ExpectNear(item.GetTransform().LocalPosition(), {-3, -6, 0}, "local values kept instead");
}

TEST(TransformTest, SetParentRefusesACycle)
{
    TestWorld world;
    GameObject& a = world.Create("A");
    GameObject& b = world.Create("B", &a.GetTransform());
    // B is already a child of A, so this would close a loop and a walk up the parents would never
    // end. The refusal leaves A a root.
    a.GetTransform().SetParent(&b.GetTransform());
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(world.log.Contains("SetParent refused"));
}

TEST(TransformTest, RotateAndTranslateInOwnOrWorldAxes)
{
    TestWorld world;
    Transform& t = world.Create("T").GetTransform();
    t.SetLocalEulerAngles({0, 0, 90});
    t.Translate({1, 0, 0});
    ExpectNear(t.Position(), {0, 1, 0}, "own X points along world Y");
    t.Translate({1, 0, 0}, eSpace::WORLD);
    ExpectNear(t.Position(), {1, 1, 0}, "world X");

    t.Rotate({0, 30, 0});
    // After the 90 degree turn about Z, the object's own Y axis points along world -X.
    ExpectNear(t.Rotation() * glm::vec3(0, 1, 0), glm::vec3(-1, 0, 0), "own Y axis is unchanged by a turn about it");
    Transform& u = world.Create("U").GetTransform();
    u.Rotate({0, 10, 0}, eSpace::WORLD);
    u.Rotate({0, 20, 0}, eSpace::WORLD);
    // Successive turns about the same axis add up: 10 + 20.
    EXPECT_NEAR(u.LocalEulerAngles().y, 30.0f, 1e-3f);
}

TEST(TransformTest, AKeptWorldPoseNeverOutlivesAMoveAboveIt)
{
    // One chain read before every move (so its world poses are kept in between), and after
    // each move a chain built and moved the same way but never read before, so nothing of it
    // can have been kept: every way of moving a node above the leaf must leave both the same.
    struct Chain
    {
        Transform* Root;
        Transform* Middle;
        Transform* Leaf;
        // A separate root, off the path to the leaf until the new-parent move hangs Middle under
        // it.
        Transform* Elsewhere;
    };
    TestWorld world;
    const auto build = [&world] {
        Chain chain{};
        chain.Root = &world.Create("Root").GetTransform();
        chain.Middle = &world.Create("Middle", chain.Root).GetTransform();
        chain.Leaf = &world.Create("Leaf", chain.Middle).GetTransform();
        chain.Elsewhere = &world.Create("Elsewhere").GetTransform();
        chain.Elsewhere->SetLocalPosition({0, 0, 7});
        chain.Middle->SetLocalPosition({1, 0, 0});
        chain.Leaf->SetLocalPosition({0, 2, 0});
        return chain;
    };
    // The moves build on one another, so their order is part of the test: each starts from the
    // pose the earlier ones left.
    const std::vector<std::pair<const char*, std::function<void(Chain&)>>> moves = {
        {"local position", [](Chain& c) { c.Root->SetLocalPosition({3, 0, 0}); }},
        {"local rotation", [](Chain& c) { c.Middle->SetLocalRotation(Transform::EulerToQuaternion({0, 90, 0})); }},
        {"local scale", [](Chain& c) { c.Root->SetLocalScale({2, 2, 2}); }},
        {"euler angles", [](Chain& c) { c.Root->SetLocalEulerAngles({30, 0, 0}); }},
        {"rotate in own axes", [](Chain& c) { c.Middle->Rotate({0, 1, 0}, 45.0f); }},
        {"rotate in world axes", [](Chain& c) { c.Middle->Rotate({1, 0, 0}, 20.0f, eSpace::WORLD); }},
        {"world position", [](Chain& c) { c.Middle->SetPosition({0, 5, 0}); }},
        {"translate", [](Chain& c) { c.Root->Translate({0, 0, 1}); }},
        {"new parent", [](Chain& c) { c.Middle->SetParent(c.Elsewhere); }},
        {"the leaf itself", [](Chain& c) { c.Leaf->SetLocalPosition({0, 0, 4}); }},
    };
    // Built and moved first: building moves nodes that have children, which drops every kept
    // pose, so nothing may be built between a read and the check after the move.
    std::vector<Chain> unreadAfter;
    // Chain number i gets moves 0 to i, which is the state the read chain is in after its own move
    // i.
    for (std::size_t count = 1; count <= moves.size(); ++count)
    {
        Chain chain = build();
        for (std::size_t i = 0; i < count; ++i)
            moves[i].second(chain);
        // Copies four pointers only; the nodes stay in the world.
        unreadAfter.push_back(chain);
    }
    Chain read = build();
    for (std::size_t i = 0; i < moves.size(); ++i)
    {
        const auto& [what, move] = moves[i];
        (void)read.Leaf->Position();
        (void)read.Leaf->Rotation();
        (void)read.Middle->LocalToWorldMatrix();
        // The reads just above are what gives the chain poses to keep. Without them a move that
        // failed to drop a kept pose would go unnoticed.
        move(read);
        const Chain& unread = unreadAfter[i];
        // This is the first time the other chain's pose is asked for, after all its moves, so it
        // is computed afresh.
        ExpectNear(read.Leaf->Position(), unread.Leaf->Position(), what);
        // A quaternion and its negative are the same rotation, so a dot product of -1 counts as
        // equal too.
        EXPECT_NEAR(glm::abs(glm::dot(read.Leaf->Rotation(), unread.Leaf->Rotation())), 1.0f, 1e-5f) << what;
    }
}
