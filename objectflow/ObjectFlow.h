#pragma once

#include <memory>
#include <optional>
#include <random>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "objectflow/FlowObject.h"
#include "objectflow/ObjectPool.h"

class Transform;

// A burst of objects that springs from this object's position to random points near it (the
// explosion phase), then flies, one by one, to a target (the flow phase), each phase along
// its curves. The objects are reused through a pool, so repeated flows create nothing new
// once the pool has grown.
class ObjectFlow : public Component
{
public:
    Template Projectile;
    int Amount = 10;
    // Flow-phase speed bounds and the explosion speed, in traversals per second.
    float MinSpeed = 1.0f;
    float MaxSpeed = 2.0f;
    float ExplosionSpeed = 3.0f;
    // Half-width of the square around the start from which explosion points are drawn.
    float SpreadRadius = 60.0f;
    AnimationCurve ExplosionCurveX = AnimationCurve::EaseInOut();
    AnimationCurve ExplosionCurveY = AnimationCurve::EaseInOut();
    // Where the objects fly; may be absent, then TargetPos serves as it is.
    Transform* Target = nullptr;
    glm::vec3 TargetPos{0.0f};
    AnimationCurve FlowCurveX = AnimationCurve::EaseInOut();
    AnimationCurve FlowCurveY = AnimationCurve::EaseInOut();
    // Draws of the spread and the speeds; a fixed seed keeps runs reproducible.
    unsigned Seed = 1;

    // Starts a new flow from this object's position; objects of a previous flow still in
    // flight go back to the pool first.
    void Flow();
    // Advances every object in flight by one frame.
    void MoveObjects();

    const std::vector<std::shared_ptr<FlowObject>>& InFlight() const { return flowObjects; }
    std::size_t PooledCount() const { return pool ? pool->FreeCount() : 0; }
    bool IsFlowing() const { return flowing; }

protected:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<FlowObject> CreateFlowObject();
    void EnsurePool();
    float Uniform(float low, float high);

    std::vector<std::shared_ptr<FlowObject>> flowObjects;
    bool flowing = false;
    std::optional<ObjectPool<std::shared_ptr<FlowObject>>> pool;
    std::mt19937 random;
    bool seeded = false;
};
