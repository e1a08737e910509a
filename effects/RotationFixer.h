#pragma once

#include <string>

#include "engine/core/Component.h"

class Text;

// Keeps a label upright in the world, whatever its parents turn: the price label of a reel.
class RotationFixer : public Component
{
public:
    Text* TextLabel = nullptr;

    void SetText(const std::string& text);

protected:
    void Update() override;
};
