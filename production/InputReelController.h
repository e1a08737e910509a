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
//
// The labels of a ring ride one track, in the upright plane through the ring's centre that
// faces the camera, so that no two of them ever overlap, however many reels the ring has
// and however it turns: a label stands LabelTrackRise higher for each seat its reel is
// round from the front (two seats on a ring whose reels are never on neighbouring seats),
// and out to the side by twice the sine of that angle, up to LabelTrackWidth. So labels
// whose reels are on the same side of the ring are a plate apart in height, and labels on
// either side of the front or the back a plate apart across; a full ring shows two columns
// of five with one label below and one above.
class InputReelController : public Component
{
public:
    static constexpr float AppearSpeed = 8.0f;
    // The price label, in world units (the camera sees about 86 pixels to one of them at the
    // ring's centre): its line height, its rectangle (a longer text shrinks to its width,
    // down to the smallest readable size) and its track. The track's width and rise take a
    // plate of the widest text at the smallest size, with a pixel or two between plates.
    static constexpr float LabelFontSize = 0.28f;
    static constexpr float LabelWidth = 1.3f;
    static constexpr float LabelTrackWidth = 1.42f;
    static constexpr float LabelTrackRise = 0.35f;
    // The label of the reel in front stands this high above the ring's centre.
    static constexpr float LabelTrackLowest = 0.7f;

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

protected:
    // Puts the shown price label on its place on the ring's track; it matters only to the
    // picture, so it is done before each drawn frame.
    void OnWillRender() override;

private:
    Routine IAppear();

    const InputReelGroup* ring = nullptr;

    // What the label shows: the gain of pricedRopeLevel at pricedAtIncomeLevel.
    double price = 0.0;
    int pricedRopeLevel = 0;
    int pricedAtIncomeLevel = std::numeric_limits<int>::min();
    Utility::MoneyText priceText{"0.0"};
};
