/*
 * Checks what the rope factory builds: which template a type gets, where ropes and reels are
 * placed and parented, and which materials and prices they show. Most tests build a LineWorld and
 * call the factory or the line, then read transforms and renderers; the strand mapping is a plain
 * function and needs no world. Levels and types outside their tables are covered throughout, since
 * each lookup has its own rule for them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/MeshRenderer.h"
#include "production/CustomResultRope.h"
#include "production/CustomResultRopePart.h"
#include "production/FactoryRope.h"
#include "production/InputReelController.h"
#include "economy/GameConfigManager.h"
#include "economy/TextUtility.h"
#include "effects/RotationFixer.h"
#include "engine/ui/Text.h"
#include "production/MaterialMapElement.h"
#include "support/LineWorld.h"

using ::testing::ElementsAre;

TEST(FactoryRopeTest, RopeTypesBeyondTheTemplatesTakeTheLastAndNegativeOnesTheFirst)
{
    LineWorld line;
    const FactoryRope& factory = *FactoryRope::Instance;
    ASSERT_EQ(factory.RopePrefabs.size(), 12u);
    EXPECT_EQ(factory.GetRopePrefab(11).PrfRopePart.Name(), "RopeSegment12");
    // Types are clamped, not wrapped: 15 gives index 11, whose name counts from one, and -1 gives
    // index 0.
    EXPECT_EQ(factory.GetRopePrefab(15).PrfRopePart.Name(), "RopeSegment12");
    EXPECT_EQ(factory.GetRopePrefab(-1).PrfRollPart.Name(), "RollPart1");
}

TEST(FactoryRopeTest, OffsetsAreTakenInWorldAxesWhateverTheParentsTurnAndScale)
{
    LineWorld line;
    Transform& parent = line.world.Create("Parent").GetTransform();
    parent.SetPosition({1.0f, 2.0f, 3.0f});
    parent.SetLocalEulerAngles({0.0f, 90.0f, 45.0f});
    parent.SetLocalScale(glm::vec3(3.0f));
    // The parent is turned and scaled by 3, so an offset taken in its local space would be tripled
    // and point elsewhere. In world axes it is simply 1 + 0.5 = 1.5 on x.
    CustomResultRope* rope = FactoryRope::Instance->CustomResultRope(2, {}, parent, {0.5f, 0.0f, 0.0f}, 5);
    const glm::vec3 position = rope->GetTransform().Position();
    EXPECT_NEAR(position.x, 1.5f, 1e-4f);
    EXPECT_NEAR(position.y, 2.0f, 1e-4f);
    EXPECT_NEAR(position.z, 3.0f, 1e-4f);
    EXPECT_EQ(rope->GetTransform().Parent(), &parent);

    ASSERT_EQ(rope->Parts.size(), 5u) << "a twisted rope is five segments";
    // The half-unit spacing is in world units too, so the fifth segment sits 2.0 above the first
    // in spite of the parent's scale.
    for (std::size_t i = 0; i < rope->Parts.size(); ++i)
        EXPECT_NEAR(rope->Parts[i]->GetTransform().Position().y - position.y, 0.5f * static_cast<float>(i), 1e-4f);
    EXPECT_TRUE(rope->Parts[0]->MRenderer->SharedMaterials.empty()) << "no reels, no materials";
}

TEST(FactoryRopeTest, AReelSitsOnTheRingsBottomRotatorWhateverParentIsPassed)
{
    LineWorld line;
    Transform& elsewhere = line.world.Create("Elsewhere").GetTransform();
    InputReelController* reel = FactoryRope::Instance->InputReel(line.Ring(), elsewhere, 60.0f, 0, false);
    EXPECT_EQ(reel->GetTransform().Parent(), line.Ring().BottomRotatorParent);
    EXPECT_NEAR(reel->GetTransform().LocalEulerAngles().y, 60.0f, 1e-3f);
    EXPECT_EQ(reel->TopTip->Parent(), line.Ring().TopRotatorParent);
    EXPECT_EQ(reel->TopTip->LocalPosition().y, 0.0f) << "top tips lie in the top rotator's plane";
}

TEST(FactoryRopeTest, MaterialMapsChooseTheStrandOfEachSlot)
{
    std::vector<std::shared_ptr<Material>> strands;
    for (const char* name : {"a", "b", "c"})
        strands.push_back(std::make_shared<Material>(name, Color(1.0f)));
    auto names = [](const std::vector<std::shared_ptr<Material>>& slots) {
        std::vector<std::string> out;
        for (const auto& slot : slots)
            out.push_back(slot->Name);
        return out;
    };
    EXPECT_THAT(names(MaterialMapElement::Apply({}, strands)), ElementsAre("a", "b", "c"));
    // Each entry names the strand for the slot at its own position: slot 0 takes strand 2, which
    // is "c".
    EXPECT_THAT(names(MaterialMapElement::Apply({{2}, {0}, {1}}, strands)), ElementsAre("c", "a", "b"));
    // Slot 0 takes strand 1, slot 1 asks for strand 9 and falls back to its own "b", and slot 2
    // has no entry and keeps "c".
    EXPECT_THAT(names(MaterialMapElement::Apply({{1}, {9}}, strands)), ElementsAre("b", "b", "c"))
        << "an entry naming no strand, or a missing entry, shows the slot's own strand";
}

TEST(FactoryRopeTest, AReelShowsItsLevelsMaterialAndItsOwnGain)
{
    LineWorld line;
    const GameConfigManager& config = *GameConfigManager::Instance;
    line.AddReels({12, config.SpecialRopeLevel(), 0});
    const auto& reels = line.Ring().Ropes;
    EXPECT_EQ(reels[0]->GetMaterial(), config.RopeReelMaterials[2].RopeMaterial) << "level 12 wraps to entry 2";
    EXPECT_EQ(reels[0]->MRopeRenderer->SharedMaterial(), reels[0]->GetMaterial());
    EXPECT_EQ(reels[1]->GetMaterial(), config.SpecialRopeReelMaterial.RopeMaterial);
    reels[0]->SetPriceText(true);
    // Only the material wraps. A gain looked up with the wrapped level 2 would show a far lower
    // price than level 12 earns.
    EXPECT_EQ(reels[0]->MRotationFixer->TextLabel->Value, Utility::TextUtility::Dollars(config.GetMoneyPointSingleRopeGain(12, 0), "0.0"))
        << "the gain of its real level";
    EXPECT_EQ(reels[2]->ReelMesh->LocalScale(), glm::vec3(1.0f)) << "no effect: full size at once";
}

TEST(FactoryRopeTest, AnAddedReelGrowsIntoView)
{
    LineWorld line;
    line.Line().AddNewInputReel(0);
    // Looked up after the reel is added, since a change to the ring rebuilds its reels and would
    // leave an earlier reference dangling.
    const Transform& mesh = *line.Ring().Ropes[0]->ReelMesh;
    EXPECT_GT(mesh.LocalScale().x, 0.0f) << "the first step is in the frame it starts";
    EXPECT_LT(mesh.LocalScale().x, 1.0f);
    // The growth must be over within twenty frames and end at exactly 1, as the comparison has no
    // tolerance.
    line.Step(20);
    EXPECT_EQ(mesh.LocalScale(), glm::vec3(1.0f));
}
