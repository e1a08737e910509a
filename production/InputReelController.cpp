#include "production/InputReelController.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "effects/RotationFixer.h"
#include "engine/core/Awaiters.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/MoveTowards.h"
#include "engine/core/Scene.h"
#include "production/InputReelGroup.h"

void InputReelController::Initialize(InputReelGroup& group, int level, bool withFx)
{
    const std::shared_ptr<Material> material = GameConfigManager::Instance->GetRopeReelLevelElement(level).RopeMaterial;
    MRopeRenderer->SetSharedMaterial(material);
    MReelRenderer->SetSharedMaterial(material);
    RopeLevel = level;
    ring = &group;

    // The top tips of all reels lie in the plane of the top rotator and turn with it.
    TopTip->SetParent(group.TopRotatorParent);
    glm::vec3 tip = TopTip->LocalPosition();
    tip.y = 0.0f;
    TopTip->SetLocalPosition(tip);

    if (withFx)
        StartRoutine(IAppear());
}

void InputReelController::SetPriceText(bool state)
{
    SetPriceText(state, Utility::PrefUtility::GetIncomeLevel());
}

void InputReelController::SetPriceText(bool state, int incomeLevel)
{
    GameObject& label = MRotationFixer->GetGameObject();
    if (label.ActiveSelf() != state)
        label.SetActive(state);
    // A hidden label is not priced, so a level change is caught up with when the label shows
    // again.
    if (!state)
        return;
    // Called every physics step: the gain is worked out again only when a level changes.
    if (incomeLevel != pricedAtIncomeLevel || RopeLevel != pricedRopeLevel)
    {
        price = GameConfigManager::Instance->GetMoneyPointSingleRopeGain(RopeLevel, incomeLevel);
        // The stored income level starts at the lowest int, so the first showing works out a price
        // even for a reel of level 0.
        pricedAtIncomeLevel = incomeLevel;
        pricedRopeLevel = RopeLevel;
    }
    MRotationFixer->SetText(priceText.For(price));
}

std::shared_ptr<Material> InputReelController::GetMaterial() const
{
    return MReelRenderer->SharedMaterial();
}

void InputReelController::Destroy()
{
    // The last call destroys this component's own object, so no member may be used after it.
    Scene& scene = GetScene();
    scene.DestroyImmediate(TopTip->GetGameObject());
    scene.DestroyImmediate(BottomTip->GetGameObject());
    scene.DestroyImmediate(GetGameObject());
}

void InputReelController::OnWillRender()
{
    Transform& label = MRotationFixer->GetTransform();
    if (ring == nullptr || !label.GetGameObject().ActiveSelf())
        return;
    // How far round from the front (+z, toward the camera) the reel is, positive to the
    // right, and how many seats that is.
    const glm::vec3 facing = GetTransform().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const float degrees = glm::degrees(std::atan2(facing.x, facing.z));
    const float seats = std::abs(degrees) * static_cast<float>(ring->ReelSitPoints.size()) / 360.0f;
    // A ring of more reels than half its seats has reels on neighbouring seats, whose labels
    // need a full rise a seat; on a smaller one reels are two seats apart or more, and half
    // of it a seat keeps them as far apart.
    const bool neighbours = ring->Ropes.size() * 2 > ring->ReelSitPoints.size();
    const float x = LabelTrackWidth * std::clamp(2.0f * std::sin(glm::radians(degrees)), -1.0f, 1.0f);
    const float y = LabelTrackLowest + LabelTrackRise * seats / (neighbours ? 1.0f : 2.0f);
    label.SetPosition(GetTransform().Position() + glm::vec3(x, y, 0.0f));
}

Routine InputReelController::IAppear()
{
    ReelMesh->SetLocalScale(glm::vec3(0.0f));
    while (true)
    {
        ReelMesh->SetLocalScale(MoveTowards(ReelMesh->LocalScale(), glm::vec3(1.0f), AppearSpeed * Time().DeltaTime()));
        // Start and target are both uniform scales, so x alone tells when the growth is over.
        if (ReelMesh->LocalScale().x >= 1.0f)
        {
            ReelMesh->SetLocalScale(glm::vec3(1.0f));
            co_return;
        }
        co_await NextFrame();
    }
}
