/*
 * Builds the effect prototypes in code: each method returns a Template made from a name and a
 * function that fills in a root object. The function adds the components and children, then points
 * the effect component at them, so an object filled in this way refers to its own text, particles
 * or meshes.
 */
#include "scene/EffectTemplates.h"

#include "effects/FXRopeFinishPop.h"
#include "effects/FX_Text.h"
#include "effects/FX_Upgrade.h"
#include "effects/UIFX_Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace
{
const Color Gold(1.0f, 0.84f, 0.2f, 1.0f);
}

Template EffectTemplates::WorldText()
{
    return Template("FX_Text", [](GameObject& root) {
        auto& text = root.AddComponent<Text>();
        text.Size = {1.2f, 0.35f};
        text.FontSize = 0.3f;
        text.TextColor = Gold;
        root.AddComponent<FX_Text>().Txt = &text;
    });
}

Template EffectTemplates::ScreenText()
{
    return Template("UIFX_Text", [](GameObject& root) {
        auto& text = root.AddComponent<Text>();
        text.Size = {480.0f, 60.0f};
        text.FontSize = 40.0f;
        text.TextColor = Color(1.0f, 0.35f, 0.3f, 1.0f);
        root.AddComponent<UIFX_Text>().Txt = &text;
    });
}

Template EffectTemplates::Burst(const char* name)
{
    // The name goes to the template alone; the function captures nothing, so bursts of different
    // names are built alike.
    return Template(name, [](GameObject& root) {
        auto& pop = root.AddComponent<FXRopeFinishPop>();
        Scene& scene = root.GetScene();
        // Sparks keeps the particle system's default settings; only Glow is adjusted below.
        auto& sparks = scene.CreateGameObject("Sparks", &root.GetTransform()).AddComponent<ParticleSystem>();
        auto& glow = scene.CreateGameObject("Glow", &root.GetTransform()).AddComponent<ParticleSystem>();
        glow.Count = 8;
        glow.Speed = 0.6f;
        glow.Size = 0.3f;
        pop.MParticle = &sparks;
        pop.MParticle2 = &glow;
    });
}

Template EffectTemplates::UpgradeRing()
{
    return Template("FX_Upgrade", [](GameObject& root) {
        auto& ring = root.AddComponent<FX_Upgrade>();
        Scene& scene = root.GetScene();
        GameObject& rotator = scene.CreateGameObject("Rotator", &root.GetTransform());
        rotator.AddComponent<MeshRenderer>("UpgradeRing");
        ring.Rotator = &rotator.GetTransform();
        // Both sparks hang under Rotator, not the root, so turning Rotator carries them round
        // together with the ring mesh.
        for (const char* name : {"SparkA", "SparkB"})
        {
            GameObject& spark = scene.CreateGameObject(name, &rotator.GetTransform());
            spark.AddComponent<MeshRenderer>("UpgradeSpark");
            ring.Targets.push_back(&spark.GetTransform());
        }
    });
}
