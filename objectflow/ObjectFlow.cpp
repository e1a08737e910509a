/*
 * Runs a burst of pooled coins in two phases. Flow takes coins from the pool and starts their
 * explosion phase; Update then moves them each frame, and a coin that reaches its point is started
 * again toward the target, or returned to the pool if it is already there. Both phases use the
 * same FlowObject fields, so the phase is not stored but told from the coin's current target.
 */
#include "objectflow/ObjectFlow.h"

#include <glm/glm.hpp>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace
{
constexpr float ArrivalDistance = 0.01f;
// Two destinations closer than this (squared) are the same.
constexpr float SameTargetSquared = 1e-10f;
} // namespace

void ObjectFlow::Start()
{
    EnsurePool();
}

void ObjectFlow::EnsurePool()
{
    // A flow asked for before the first frame makes its pool then.
    if (!pool)
        pool.emplace([this] { return CreateFlowObject(); });
    if (!seeded)
    {
        // Seeded once per object, so a second flow continues the random sequence instead of
        // repeating the first spread.
        random.seed(Seed);
        seeded = true;
    }
}

std::shared_ptr<FlowObject> ObjectFlow::CreateFlowObject()
{
    GameObject& coin = GetScene().Instantiate(Projectile, GetTransform().Position(), glm::quat(1, 0, 0, 0), &GetTransform());
    return std::make_shared<FlowObject>(coin.GetTransform());
}

float ObjectFlow::Uniform(float low, float high)
{
    // The distribution needs its lower bound first, while the flow phase passes durations: speeds
    // 1 and 2 give 1 and 0.5 seconds, in descending order.
    if (high < low)
        std::swap(low, high);
    return std::uniform_real_distribution<float>(low, high)(random);
}

void ObjectFlow::Flow()
{
    EnsurePool();
    for (auto& coin : flowObjects)
    {
        // Coins still in flight are hidden and returned before new ones are drawn, so the loop
        // below can reuse them.
        coin->SetActive(false);
        pool->Return(coin);
    }
    flowObjects.clear();

    const glm::vec3 start = GetTransform().Position();
    for (int i = 0; i < Amount; ++i)
    {
        const float dx = Uniform(-SpreadRadius, SpreadRadius);
        const float dy = Uniform(-SpreadRadius, SpreadRadius);
        std::shared_ptr<FlowObject> coin = pool->Get();
        coin->SetActive(true);
        // Must come before Init, which measures the direction from the coin's current position; a
        // reused coin still stands where its last flight ended.
        coin->transform->SetPosition(start);
        coin->Init(start, {start.x + dx, start.y + dy, start.z}, 1.0f / ExplosionSpeed, ExplosionCurveX, ExplosionCurveY);
        flowObjects.push_back(std::move(coin));
    }
    flowing = true;
}

void ObjectFlow::Update()
{
    if (flowing)
        MoveObjects();
}

void ObjectFlow::MoveObjects()
{
    const float deltaTime = Time().DeltaTime();
    for (std::size_t i = 0; i < flowObjects.size();)
    {
        FlowObject& coin = *flowObjects[i];
        // The field named speed holds seconds: with an explosion speed of 3 it is 1/3, so a frame
        // of 1/60 second adds 0.05 to the progress.
        coin.startTime += deltaTime / coin.speed;
        const float progress = glm::clamp(coin.startTime, 0.0f, 1.0f);
        const glm::vec3 now = coin.transform->Position();
        coin.transform->SetPosition({coin.startPosition.x + coin.curveX->Evaluate(progress) * coin.direction.x,
                                     coin.startPosition.y + coin.curveY->Evaluate(progress) * coin.direction.y, now.z});

        if (glm::distance(coin.transform->Position(), coin.target) < ArrivalDistance)
        {
            if (Target != nullptr)
                TargetPos = Target->Position();
            // Equal points mean the coin has finished its flow phase. Otherwise it has ended its
            // explosion, or the target has moved meanwhile, and it sets off again from where it
            // is.
            const glm::vec3 gap = coin.target - TargetPos;
            if (glm::dot(gap, gap) < SameTargetSquared)
            {
                coin.SetActive(false);
                pool->Return(flowObjects[i]);
                flowObjects.erase(flowObjects.begin() + static_cast<std::ptrdiff_t>(i));
                // The erase has moved the next coin into index i, so i must not advance.
                continue;
            }
            coin.Init(coin.transform->Position(), TargetPos, Uniform(1.0f / MinSpeed, 1.0f / MaxSpeed), FlowCurveX,
                      FlowCurveY);
        }
        ++i;
    }
}
