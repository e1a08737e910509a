/*
 * Spawns each effect from its template, then hands it to the component that animates it. Merges
 * and knits share one path, differing only in template. Bursts and the ring get a timed
 * destruction here; the two text methods schedule none.
 */
#include "effects/FactoryEffect.h"

#include "effects/FXRopeFinishPop.h"
#include "effects/FX_Text.h"
#include "effects/FX_Upgrade.h"
#include "effects/UIFX_Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace
{
// glm's quaternion constructor takes w first, so this is no rotation.
const glm::quat Identity(1.0f, 0.0f, 0.0f, 0.0f);
} // namespace

void FactoryEffect::Text(glm::vec3 pos, const std::string& text, Transform* parent)
{
    // The template must carry an FX_Text, since the lookup's result is used without a check.
    GameObject& effect = GetScene().Instantiate(prfText, pos, Identity, parent);
    effect.GetComponent<FX_Text>()->Initialize(text);
}

void FactoryEffect::UIText(Transform& parent, glm::vec3 localPos, const std::string& text)
{
    // The canvas's pixel space is the screen's: canvas positions are world positions.
    GameObject& effect = GetScene().Instantiate(PrfUIText, localPos, Identity, &parent);
    effect.GetComponent<UIFX_Text>()->Initialize(text);
}

void FactoryEffect::Merge(glm::vec3 position, const Gradient& gradient, float scale)
{
    Burst(PrfMerge, position, gradient, scale);
}

void FactoryEffect::Knit(glm::vec3 position, const Gradient& gradient, float scale)
{
    Burst(PrfKnitting, position, gradient, scale);
}

void FactoryEffect::Burst(const Template& from, glm::vec3 position, const Gradient& gradient, float scale)
{
    GameObject& effect = GetScene().Instantiate(from, position, Identity);
    effect.GetTransform().SetLocalScale(glm::vec3(scale));
    effect.GetComponent<FXRopeFinishPop>()->Initialize(gradient);
    // Destruction is delayed by EffectSeconds of game time, so it stands still while the time
    // scale is 0.
    GetScene().Destroy(effect, EffectSeconds);
}

void FactoryEffect::Upgrade(glm::vec3 position)
{
    GameObject& effect = GetScene().Instantiate(PrfUpgrade, position, Identity);
    effect.GetComponent<FX_Upgrade>()->Initialize();
    GetScene().Destroy(effect, EffectSeconds);
}
