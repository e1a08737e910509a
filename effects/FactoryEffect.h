#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/SceneSingleton.h"
#include "engine/core/Template.h"

class Gradient;
class Transform;

// Creates the short-lived effects: floating texts in the world and on the screen, particle
// bursts for merges and knitting, the income-upgrade ring. Every effect is gone 2 s (game
// time) after it is created; the factory keeps nothing.
class FactoryEffect : public SceneSingleton<FactoryEffect>
{
public:
    static constexpr float EffectSeconds = 2.0f;

    Template prfText;
    Template PrfMerge;
    Template PrfUIText;
    Template PrfKnitting;
    Template PrfUpgrade;

    // A world text at `pos`, under `parent` (the scene root when none).
    void Text(glm::vec3 pos, const std::string& text, Transform* parent = nullptr);
    // A screen text at `localPos` in the canvas's pixel space (screen pixels), under `parent`.
    void UIText(Transform& parent, glm::vec3 localPos, const std::string& text);
    void Merge(glm::vec3 position, const Gradient& gradient, float scale);
    void Knit(glm::vec3 position, const Gradient& gradient, float scale);
    void Upgrade(glm::vec3 position);

private:
    void Burst(const Template& from, glm::vec3 position, const Gradient& gradient, float scale);
};
