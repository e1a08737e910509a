#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class Text;

// Keeps a label upright in the world, whatever its parents turn: the price label of a reel.
// With DepthLift, a label that its parents carry to the back of their circle rises by up
// to that much, so that on a ring of labels those behind stand clear above those in front.
// Its pose matters only to the picture, so it is worked out before each drawn frame, not in
// frames nobody draws (a headless hour spent a third of its time on it).
class RotationFixer : public Component
{
public:
    Text* TextLabel = nullptr;
    float DepthLift = 0.0f;

    void SetText(const std::string& text);

protected:
    void Awake() override;
    void OnWillRender() override;

private:
    glm::vec3 restingPosition{0.0f};
};
