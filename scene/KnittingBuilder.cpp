#include "scene/KnittingBuilder.h"

#include <memory>
#include <string>

#include "engine/core/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "knitting/KnitItem.h"
#include "knitting/KnitPoint.h"
#include "knitting/KnittingSystem.h"
#include "production/CustomResultRopePart.h"

namespace
{
// Where the piece hangs: far enough along X that the main camera never sees it.
const glm::vec3 ItemCentre(40.0f, 0.2f, 0.0f);
constexpr float ColumnSpacing = 0.27f;
// Rows overlap a little, as knitted rows do.
constexpr float RowSpacing = 0.24f;

GameObject& Child(Scene& scene, Transform& parent, const std::string& name, glm::vec3 localPosition)
{
    GameObject& child = scene.CreateGameObject(name, &parent);
    child.GetTransform().SetLocalPosition(localPosition);
    return child;
}

// One stitch's rope: a two-strand rope segment in the shape of a V.
const Template& Stitch()
{
    static const Template stitch("KnitStitch", [](GameObject& root) {
        auto& part = root.AddComponent<CustomResultRopePart>();
        part.MRenderer = &root.AddComponent<MeshRenderer>("KnitStitch");
    });
    return stitch;
}

// The local position of the point knitted `index`-th: rows from the bottom up, each row the
// other way from the one before, as hand knitting goes.
glm::vec3 StitchPosition(int index)
{
    const int row = index / KnittingBuilder::Columns;
    const int along = index % KnittingBuilder::Columns;
    const int column = row % 2 == 0 ? along : KnittingBuilder::Columns - 1 - along;
    return {(static_cast<float>(column) - (KnittingBuilder::Columns - 1) / 2.0f) * ColumnSpacing,
            (static_cast<float>(row) - (KnittingBuilder::Rows - 1) / 2.0f) * RowSpacing, 0.0f};
}
} // namespace

KnittingBuilder::Built KnittingBuilder::Build(Scene& scene)
{
    GameObject& root = scene.CreateGameObject("KnittingSystem");
    root.GetTransform().SetPosition(ItemCentre);
    auto& system = root.AddComponent<KnittingSystem>();

    // The backing card and, on it, where each stitch will go.
    GameObject& backing = Child(scene, root.GetTransform(), "Backing", {0.0f, 0.0f, -0.08f});
    backing.GetTransform().SetLocalScale({Columns * ColumnSpacing / 2.0f + 0.25f, Rows * RowSpacing / 2.0f + 0.3f, 1.0f});
    backing.AddComponent<MeshRenderer>("KnitBacking");
    GameObject& pattern = Child(scene, root.GetTransform(), "Pattern", {0.0f, 0.0f, -0.05f});
    for (int index = 0; index < Columns * Rows; ++index)
        Child(scene, pattern.GetTransform(), "Ghost" + std::to_string(index), StitchPosition(index))
            .AddComponent<MeshRenderer>("KnitGhost");

    GameObject& item = Child(scene, root.GetTransform(), "Scarf", {0.0f, 0.0f, 0.0f});
    system.MItem = &item.AddComponent<KnitItem>();
    for (int index = 0; index < Columns * Rows; ++index)
    {
        GameObject& point = Child(scene, item.GetTransform(), "KnitPoint" + std::to_string(index), StitchPosition(index));
        auto& knitPoint = point.AddComponent<KnitPoint>();
        GameObject& rope = scene.Instantiate(Stitch(), point.GetTransform().Position(), glm::quat(1, 0, 0, 0),
                                             &point.GetTransform());
        knitPoint.MResultRope = rope.GetComponent<CustomResultRopePart>();
    }

    // The needle rests on the next point; its model leans over it and pokes while knitting.
    GameObject& needle = Child(scene, root.GetTransform(), "Needle", {0.0f, 0.0f, 0.0f});
    system.MNeedle = &needle.GetTransform();
    GameObject& model = Child(scene, needle.GetTransform(), "NeedleModel", {0.22f, 0.45f, 0.3f});
    model.GetTransform().SetLocalEulerAngles({20.0f, 0.0f, -28.0f});
    model.AddComponent<MeshRenderer>("Needle");
    auto& animator = model.AddComponent<Animator>();
    animator.CycleSeconds = KnittingSystem::KnitPeriod * 2.0f;
    animator.PositionAmplitude = {-0.04f, -0.06f, -0.04f};
    animator.RotationAmplitude = {6.0f, 0.0f, 4.0f};
    animator.Enabled = false;
    system.MNeedleAnimator = &animator;

    // Far enough back for the whole piece between the header and the colour buttons, a little
    // below it so that the piece sits in the screen's upper middle. It has no environment: the
    // piece shows its colours true on every map, under the plain sky and neutral light.
    GameObject& camera = scene.CreateGameObject("KnittingCamera");
    camera.GetTransform().SetPosition(ItemCentre + glm::vec3(0.0f, -0.58f, 9.6f));
    camera.AddComponent<Camera>().IsMain = true;
    camera.SetActive(false);
    // Shown with the knitting view only.
    root.SetActive(false);
    return {&system, &camera};
}
