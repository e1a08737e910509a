/*
 * Builds the line's objects by one pattern: instantiate a template under a parent, fetch its
 * component, initialise it and return it. Reels, rolls and twisted ropes have one template each,
 * while roll parts and rope segments take theirs from the rope type's entry. Rewinding a roll part
 * goes through the same lookup to decide between reusing the object and building a new one.
 */
#include "production/FactoryRope.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "production/CustomResultRope.h"
#include "production/CustomResultRopePart.h"
#include "production/CustomRoll.h"
#include "production/CustomRollPart.h"
#include "production/InputReelController.h"
#include "production/InputReelGroup.h"

namespace
{
// glm's constructor takes w first, so this is no rotation.
const glm::quat Identity(1.0f, 0.0f, 0.0f, 0.0f);

glm::quat AboutY(float degrees)
{
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}
} // namespace

GameObject& FactoryRope::CreateByOffset(const Template& from, Transform& parent, glm::vec3 offset)
{
    return GetScene().Instantiate(from, parent.Position() + offset, Identity, &parent);
}

InputReelController* FactoryRope::InputReel(InputReelGroup& group, Transform&, float localYRotation, int level,
                                            bool withFx)
{
    Transform& bottom = *group.BottomRotatorParent;
    GameObject& reel = GetScene().Instantiate(PrfInputReelController, bottom.Position(), AboutY(localYRotation), &bottom);
    // Set again as a local rotation, so the reel's seat angle is measured from the bottom rotator
    // however far that has already turned.
    reel.GetTransform().SetLocalRotation(AboutY(localYRotation));
    auto* controller = reel.GetComponent<InputReelController>();
    controller->Initialize(group, level, withFx);
    return controller;
}

::CustomRoll* FactoryRope::CustomRoll(RopeSystemController& system, Transform& parent, glm::vec3 offset,
                                      ::CustomRoll* previousRoll, float scale)
{
    GameObject& object = CreateByOffset(PrfCustomRoll, parent, offset);
    object.GetTransform().SetLocalScale(glm::vec3(scale));
    auto* roll = object.GetComponent<::CustomRoll>();
    // Winds the first part at once, so the previous roll, if given, must already have a part to
    // copy.
    roll->Initialize(system, previousRoll);
    return roll;
}

CustomRollPart* FactoryRope::RollPart(const std::vector<std::shared_ptr<Material>>& materials, int ropeType,
                                      Transform& parent, glm::quat localRotation)
{
    GameObject& object = GetScene().Instantiate(GetRopePrefab(ropeType).PrfRollPart, parent.Position(), Identity, &parent);
    object.GetTransform().SetLocalRotation(localRotation);
    auto* part = object.GetComponent<CustomRollPart>();
    // Records the rope type on the part, which RewindRollPart later reads to find the entry it was
    // made from.
    part->Initialize(materials, ropeType);
    return part;
}

CustomRollPart& FactoryRope::RewindRollPart(CustomRollPart& part,
                                            const std::vector<std::shared_ptr<Material>>& materials,
                                            int ropeType)
{
    // Compares entries, not type numbers: with 3 entries, types 4 and 7 both resolve to the last
    // one, so the object is reused.
    if (&GetRopePrefab(ropeType) == &GetRopePrefab(part.RopeType))
    {
        part.Initialize(materials, ropeType);
        return part;
    }
    // Parent and local rotation are read before the part is destroyed, since the new part needs
    // both to take its place.
    Transform& parent = *part.GetTransform().Parent();
    const glm::quat rotation = part.GetTransform().LocalRotation();
    GetScene().DestroyImmediate(part.GetGameObject());
    return *RollPart(materials, ropeType, parent, rotation);
}

::CustomResultRope* FactoryRope::CustomResultRope(int ropeType, const std::vector<std::shared_ptr<Material>>& materials,
                                                  Transform& parent, glm::vec3 offset, int length)
{
    auto* rope = CreateByOffset(PrfCustomRope, parent, offset).GetComponent<::CustomResultRope>();
    rope->Initialize(ropeType, materials, length);
    return rope;
}

CustomResultRopePart* FactoryRope::ResultRopePart(int ropeType, const std::vector<std::shared_ptr<Material>>& materials,
                                                  Transform& parent, glm::vec3 offset)
{
    auto* part = CreateByOffset(GetRopePrefab(ropeType).PrfRopePart, parent, offset).GetComponent<CustomResultRopePart>();
    part->Initialize(materials);
    return part;
}

const PrefabRope& FactoryRope::GetRopePrefab(int ropeType) const
{
    const int last = static_cast<int>(RopePrefabs.size()) - 1;
    // With 3 entries, type 5 gives index 2 and type -1 gives index 0. The list needs at least one
    // entry, as clamp requires a lower bound no greater than the upper.
    return RopePrefabs[static_cast<std::size_t>(std::clamp(ropeType, 0, last))];
}
