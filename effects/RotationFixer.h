#pragma once

#include <string>

#include "engine/core/Component.h"

class Text;

// Keeps a label upright in the world, whatever its parents turn: the price label of a reel.
// Its pose matters only to the picture, so it is worked out before each drawn frame, not in
// frames nobody draws (a headless hour spent a third of its time on it).
class RotationFixer : public Component
{
public:
    Text* TextLabel = nullptr;

    void SetText(const std::string& text);

protected:
    void OnWillRender() override;
};
