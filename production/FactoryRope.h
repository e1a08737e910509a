#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneSingleton.h"
#include "engine/core/Template.h"
#include "production/PrefabRope.h"

class CustomResultRope;
class CustomResultRopePart;
class CustomRoll;
class CustomRollPart;
class GameObject;
class InputReelController;
class InputReelGroup;
class Material;
class RopeSystemController;
class Transform;

// Creates every object of the production line from its template, places it and initialises
// it. Objects placed "by offset" are created at the parent's world position plus the offset
// in world axes (the parent's rotation and scale do not apply to it) and become children of
// the parent, keeping that world position.
class FactoryRope : public SceneSingleton<FactoryRope>
{
public:
    // Rope types: strands minus one.
    enum class eRope
    {
        SINGLE = 0,
        DOUBLE = 1,
        TRIPLE = 2,
        QUADRUPLE = 3,
        FIFTH = 4,
        SIXTH = 5,
        SEVENTH = 6,
        EIGTH = 7,
        NINETH = 8,
        TENTH = 9,
        ELEVENTH = 10,
        TWELWETH = 11,
    };

    // Segments of every twisted rope the line shows.
    static constexpr int ResultRopeLength = 5;

    // Set in the scene.
    Template PrfInputReelController;
    Template PrfCustomRoll;
    Template PrfCustomRope;
    // Indexed by rope type.
    std::vector<PrefabRope> RopePrefabs;

    // A reel seated on the group's bottom rotator, turned `localYRotation` degrees about Y;
    // `parent` is not used (every caller passes that same node).
    InputReelController* InputReel(InputReelGroup& group, Transform& parent, float localYRotation, int level,
                                   bool withFx);
    // Method names match the classes they create, so those classes are named with ::.
    ::CustomRoll* CustomRoll(RopeSystemController& system, Transform& parent, glm::vec3 offset,
                             ::CustomRoll* previousRoll, float scale);
    CustomRollPart* RollPart(const std::vector<std::shared_ptr<Material>>& materials, int ropeType, Transform& parent,
                             glm::quat localRotation);
    // `part` wound again with new strands, in its place: the same object when the new rope
    // type's template is the one it was made from (most of the time: a roll takes part after
    // part of the same rope), otherwise a new part from the new type's template, put where
    // `part` was, which is destroyed. `materials` must not be the part's own.
    CustomRollPart& RewindRollPart(CustomRollPart& part, const std::vector<std::shared_ptr<Material>>& materials,
                                   int ropeType);
    ::CustomResultRope* CustomResultRope(int ropeType, const std::vector<std::shared_ptr<Material>>& materials,
                                         Transform& parent, glm::vec3 offset, int length);
    CustomResultRopePart* ResultRopePart(int ropeType, const std::vector<std::shared_ptr<Material>>& materials,
                                         Transform& parent, glm::vec3 offset);
    // The entry of the rope type; types beyond the list take its last entry, and a negative
    // type (an emptied ring) the first.
    const PrefabRope& GetRopePrefab(int ropeType) const;

private:
    GameObject& CreateByOffset(const Template& from, Transform& parent, glm::vec3 offset);
};
