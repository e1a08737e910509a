#pragma once

#include <limits>
#include <memory>

#include "economy/MoneyText.h"
#include "engine/core/Component.h"

class InputReelGroup;
class Material;
class MeshRenderer;
class RotationFixer;
class Transform;

// One input reel: wound with rope of one level, seated on its ring, with an upright label of
// what it earns. Created by the rope factory, destroyed by its group at every re-seating.
class InputReelController : public Component
{
public:
    static constexpr float AppearSpeed = 8.0f;

    // Set in the reel template.
    MeshRenderer* MReelRenderer = nullptr;
    MeshRenderer* MRopeRenderer = nullptr;
    Transform* TopTip = nullptr;
    Transform* BottomTip = nullptr;
    Transform* ReelMesh = nullptr;
    RotationFixer* MRotationFixer = nullptr;
    int RopeLevel = 0;

    // Takes the level's material, hands the top tip to the group's top rotator, and grows
    // into view when withFx.
    void Initialize(InputReelGroup& group, int level, bool withFx);
    // Shows or hides the price label; when shown, refreshes its text: the reel's gain at the
    // stored income level.
    void SetPriceText(bool state);
    // The same with the income level already read (the ring reads it once for all its reels).
    void SetPriceText(bool state, int incomeLevel);
    // The shared material of the reel body: the reel's rope level's.
    std::shared_ptr<Material> GetMaterial() const;
    // Destroys the top tip (no longer under the reel), the bottom tip and the reel, now.
    void Destroy();

private:
    Routine IAppear();

    // What the label shows: the gain of pricedRopeLevel at pricedAtIncomeLevel.
    double price = 0.0;
    int pricedRopeLevel = 0;
    int pricedAtIncomeLevel = std::numeric_limits<int>::min();
    Utility::MoneyText priceText{"0.0"};
};
