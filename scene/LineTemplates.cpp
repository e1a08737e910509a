#include "scene/LineTemplates.h"

#include <string>

#include "effects/RotationFixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/LineRenderer.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "production/CustomResultRope.h"
#include "production/CustomResultRopePart.h"
#include "production/CustomRoll.h"
#include "production/CustomRollPart.h"
#include "production/InputReelController.h"

namespace
{
GameObject& Child(GameObject& parent, const char* name, glm::vec3 localPosition)
{
    GameObject& child = parent.GetScene().CreateGameObject(name, &parent.GetTransform());
    child.GetTransform().SetLocalPosition(localPosition);
    return child;
}
} // namespace

Template LineTemplates::InputReel()
{
    return Template("InputReel", [](GameObject& root) {
        auto& reel = root.AddComponent<InputReelController>();

        GameObject& mesh = Child(root, "ReelMesh", {0.0f, 0.45f, RingRadius});
        reel.ReelMesh = &mesh.GetTransform();
        reel.MReelRenderer = &mesh.AddComponent<MeshRenderer>("Reel");

        // The rope leaves the top of the reel and rises to the plane of the top rotator, where
        // it meets the twisted rope at the ring's centre (on the strands' twist radius).
        reel.BottomTip = &Child(root, "BottomTip", {0.0f, 0.9f, RingRadius}).GetTransform();
        reel.TopTip = &Child(root, "TopTip", {0.0f, 1.6f, 0.06f}).GetTransform();
        // The rope between the tips: a straight segment that follows them.
        auto& rope = Child(root, "Rope", {0.0f, 0.0f, 0.0f}).AddComponent<LineRenderer>();
        rope.From = reel.BottomTip;
        rope.To = reel.TopTip;
        reel.MRopeRenderer = &rope;

        // On a plate, on the ring's track of labels (where the reel puts it before each drawn
        // frame), so that all twelve of a full ring stay readable.
        GameObject& label = Child(root, "PriceLabel", {0.0f, InputReelController::LabelTrackLowest, 0.0f});
        auto& text = label.AddComponent<Text>();
        text.Size = {InputReelController::LabelWidth, 0.3f};
        text.FontSize = InputReelController::LabelFontSize;
        text.Plate = Color(0.08f, 0.09f, 0.14f, 0.75f);
        reel.MRotationFixer = &label.AddComponent<RotationFixer>();
        reel.MRotationFixer->TextLabel = &text;
    });
}

Template LineTemplates::Roll()
{
    return Template("Roll", [](GameObject& root) {
        auto& roll = root.AddComponent<CustomRoll>();
        root.AddComponent<MeshRenderer>("RollCore").IsClosed = true;
        roll.RollPartsParent = &Child(root, "RollParts", {0.0f, 0.0f, 0.0f}).GetTransform();
    });
}

Template LineTemplates::TwistedRope()
{
    return Template("TwistedRope", [](GameObject& root) { root.AddComponent<CustomResultRope>(); });
}

std::vector<PrefabRope> LineTemplates::RopePrefabs()
{
    std::vector<PrefabRope> prefabs;
    for (int type = 0; type < RopeTypes; ++type)
    {
        const std::string strands = std::to_string(type + 1);
        PrefabRope prefab;
        prefab.PrfRopePart = Template("RopeSegment" + strands, [](GameObject& root) {
            auto& part = root.AddComponent<CustomResultRopePart>();
            part.MRenderer = &root.AddComponent<MeshRenderer>("RopeSegment");
        });
        prefab.PrfRollPart = Template("RollPart" + strands, [](GameObject& root) {
            auto& part = root.AddComponent<CustomRollPart>();
            part.MRenderer = &root.AddComponent<MeshRenderer>("RollPart");
        });
        prefabs.push_back(std::move(prefab));
    }
    return prefabs;
}
