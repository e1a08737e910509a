/*
 * Assembles the object tree of one rope system: a ring of reel seats with its money point, and the
 * output reel above it. Build creates the system's root and controller, then has one helper make
 * each half and stores the results in the controller. Both helpers also pass on the screen's
 * labels, which must exist by then.
 */
#include "scene/RopeSystemBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MeshInstances.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "production/InputReelGroup.h"
#include "production/MoneyPoint.h"
#include "production/OutputReelController.h"
#include "production/RopeSystemController.h"
#include "scene/LineTemplates.h"

namespace
{
// Creates the child in its parent's own scene, so no scene has to be passed around.
GameObject& Node(Transform& parent, const std::string& name, glm::vec3 localPosition = glm::vec3(0.0f))
{
    GameObject& node = parent.GetGameObject().GetScene().CreateGameObject(name, &parent);
    node.GetTransform().SetLocalPosition(localPosition);
    return node;
}

InputReelGroup& BuildRing(Transform& system, const RopeSystemBuilder::Labels& labels)
{
    GameObject& ringObject = Node(system, "InputReelGroup");
    auto& ring = ringObject.AddComponent<InputReelGroup>();
    Transform& ringNode = ringObject.GetTransform();
    // The centre of the ring is the world origin, where merged ropes meet.
    ring.BottomRotatorParent = &Node(ringNode, "BottomRotatorParent").GetTransform();
    ring.TopRotatorParent = &Node(ringNode, "TopRotatorParent", {0.0f, 1.6f, 0.0f}).GetTransform();
    ring.ResultRopesParent = &Node(ringNode, "ResultRopesParent", {0.0f, 1.6f, 0.0f}).GetTransform();
    // All seats sit at the ring's centre and differ only in their turn about the vertical axis:
    // seat 3 faces 90 degrees. At this step twelve seats close the circle.
    for (int seat = 0; seat < RopeSystemBuilder::Seats; ++seat)
    {
        Transform& point = Node(ringNode, "Seat" + std::to_string(seat)).GetTransform();
        point.SetLocalEulerAngles({0.0f, 30.0f * static_cast<float>(seat), 0.0f});
        ring.ReelSitPoints.push_back(&point);
    }
    // Runs parallel to ReelSitPoints, so it is sized after the loop; every seat starts free.
    ring.ReelSitPointsFill.assign(ring.ReelSitPoints.size(), false);

    GameObject& point = Node(ringNode, "MoneyPoint", {0.0f, 0.95f, LineTemplates::RingRadius - 0.5f});
    auto& moneyPoint = point.AddComponent<MoneyPoint>();
    // The order sets the index in Scale: 0 is "Normal", 1 is "Double". The word also completes the
    // mesh name, as in "MoneyPointDouble".
    for (const char* look : {"Normal", "Double"})
    {
        GameObject& entry = Node(point.GetTransform(), look);
        entry.AddComponent<MeshRenderer>(std::string("MoneyPoint") + look);
        moneyPoint.Scale.push_back(&entry.GetTransform());
    }
    ring.MMoneyPoint = &moneyPoint;
    ring.ObjPerSec = labels.ObjPerSec;
    ring.TxtPerSec = labels.TxtPerSec;
    return ring;
}

OutputReelController& BuildOutputReel(Transform& system, const RopeSystemBuilder::Labels& labels)
{
    // Above the twisted rope that leaves the ring (1.6 to 4.1); the incoming rope rises the
    // last 2.5 into it, over the top of the other.
    GameObject& reelObject = Node(system, "OutputReel", {0.0f, 5.0f, 0.0f});
    auto& reel = reelObject.AddComponent<OutputReelController>();
    reelObject.AddComponent<MeshRenderer>("OutputReel");
    Transform& reelNode = reelObject.GetTransform();
    // Hangs 2.5 below the reel, at height 2.5 within the system, where the incoming rope begins
    // its last rise.
    reel.IncomingRopesParent = &Node(reelNode, "IncomingRopesParent", {0.0f, -2.5f, 0.0f}).GetTransform();
    reel.RollStartPointParent = &Node(reelNode, "RollStartPointParent", {0.675f, 0.0f, 0.0f}).GetTransform();
    reel.RollRotatorParent = &Node(reelNode, "RollRotatorParent").GetTransform();
    // Parented to the rotator, so the settled rolls turn with it; RollRotatorParent must therefore
    // be set first.
    reel.SettledRollCopies = &Node(*reel.RollRotatorParent, "SettledRolls").AddComponent<MeshInstances>();
    reel.TxtCurrentMoney = labels.TxtCurrentMoney;
    return reel;
}
} // namespace

GameObject& RopeSystemBuilder::Build(Transform& levelsParent, const char* name, const Labels& labels)
{
    GameObject& system = Node(levelsParent, name);
    auto& controller = system.AddComponent<RopeSystemController>();
    controller.MInputReelGroup = &BuildRing(system.GetTransform(), labels);
    controller.MOutputReelController = &BuildOutputReel(system.GetTransform(), labels);
    return system;
}
