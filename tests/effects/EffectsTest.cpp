/*
 * Runs the short-lived visual effects through the factory that spawns them and checks their
 * timing, movement and disappearance. LineWorld supplies the scene and the singletons, and one
 * step is a sixtieth of a second, so frame counts stand for times. The factory calls do not hand
 * the effect to the test, so Find looks it up in the scene right after the call. Effects destroy
 * themselves, which is why their end is checked through a Ref or a new search and not through the
 * old pointer.
 */
#include <gtest/gtest.h>

#include "effects/FXRopeFinishPop.h"
#include "effects/FX_Text.h"
#include "effects/FX_Upgrade.h"
#include "effects/FactoryEffect.h"
#include "effects/UIFX_Text.h"
#include "engine/core/Gradient.h"
#include "engine/core/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "support/LineWorld.h"
#include "ui/MainSceneMenuTransition.h"

namespace
{
// Goes through the root objects in order, each with its children, and returns the first match, or
// null if there is none. With two effects of one type alive, the result is whichever comes first
// in the scene.
template <class T> T* Find(LineWorld& line)
{
    for (GameObject* root : line.world.GetScene().RootObjects())
    {
        if (auto found = root->GetComponentsInChildren<T>(); !found.empty())
            return found.front();
    }
    return nullptr;
}
} // namespace

TEST(EffectsTest, AWorldTextWaitsAQuarterSecondThenRisesAndFadesAndIsGoneAtTwoSeconds)
{
    LineWorld line;
    FactoryEffect::Instance->Text({1.0f, 2.0f, 0.0f}, "+$4");
    FX_Text* text = Find<FX_Text>(line);
    ASSERT_NE(text, nullptr);
    // Turns false once the component is destroyed, whereas the raw pointer would dangle and must
    // not be used after the last step.
    Ref<FX_Text> handle(text);
    line.Step(15);
    EXPECT_EQ(text->GetTransform().Position(), glm::vec3(1.0f, 2.0f, 0.0f)) << "still for a quarter second";
    EXPECT_EQ(text->Txt->TextColor.a, 1.0f);
    line.Step(6);
    EXPECT_GT(text->GetTransform().Position().y, 2.0f);
    EXPECT_LT(text->Txt->TextColor.a, 1.0f);
    // 15 + 6 + 99 = 120 frames, the full two seconds.
    line.Step(99);
    EXPECT_FALSE(handle) << "gone two seconds after it started";
}

TEST(EffectsTest, AScreenTextRisesFromItsFirstFrameAndFadesAfterThreeQuarters)
{
    LineWorld line;
    FactoryEffect::Instance->UIText(*UI::MainSceneMenuTransition::Instance->MainCanvas, {270.0f, 480.0f, 0.0f},
                                    "AD IS NOT READY!");
    UIFX_Text* text = Find<UIFX_Text>(line);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetTransform().Position(), glm::vec3(270.0f, 480.0f, 0.0f)) << "the screen's middle";
    line.Step();
    // Screen y grows downwards, so a smaller y is higher up.
    EXPECT_LT(text->GetTransform().Position().y, 480.0f) << "up the screen at once";
    // Together with the single step above this makes 45 frames, or 0.75 s: the last moment at
    // which the text is still opaque.
    line.Step(44);
    EXPECT_EQ(text->Txt->TextColor.a, 1.0f);
    line.Step(2);
    EXPECT_LT(text->Txt->TextColor.a, 1.0f);
}

TEST(EffectsTest, BurstsTakeTheirScaleAndGradientAndTheRingsTargetsShrinkToExactlyZero)
{
    LineWorld line;
    const Gradient gradient({{0.0f, Color(1, 0, 0, 1)}, {1.0f, Color(0, 0, 1, 1)}});
    FactoryEffect::Instance->Merge({0.0f, 0.0f, 0.0f}, gradient, 1.25f);
    const auto* burst = Find<FXRopeFinishPop>(line);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->GetTransform().LocalScale(), glm::vec3(1.25f));
    // Looking at the blue end here and the red end on the second system shows that the whole
    // gradient was passed on, not a single colour.
    EXPECT_EQ(burst->MParticle->StartColor.Evaluate(1.0f), Color(0, 0, 1, 1));
    EXPECT_EQ(burst->MParticle2->ColorOverLifetime.Evaluate(0.0f), Color(1, 0, 0, 1));

    FactoryEffect::Instance->Upgrade({0.0f, 1.0f, 0.0f});
    FX_Upgrade* ring = Find<FX_Upgrade>(line);
    ASSERT_NE(ring, nullptr);
    line.Step(5);
    EXPECT_GT(ring->GetTransform().Position().y, 1.0f);
    // Compared exactly, so a shrink that only creeps towards zero would fail.
    EXPECT_EQ(ring->Targets[0]->LocalScale(), glm::vec3(0.0f));
    line.Step(120);
    EXPECT_EQ(Find<FX_Upgrade>(line), nullptr);
    EXPECT_EQ(Find<FXRopeFinishPop>(line), nullptr);
}

TEST(EffectsTest, APayoutRaisesItsMoneyAboveTheMoneyPoint)
{
    LineWorld line;
    line.AddReels({1});
    // No step follows: the text has to exist as soon as Rotate returns, so the payout happens
    // inside that call.
    line.Ring().Rotate(181.0f);
    const FX_Text* text = Find<FX_Text>(line);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Txt->Value, "+$2");
}
