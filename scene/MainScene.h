#pragma once

#include <string_view>

#include "scene/PressTargets.h"

class Scene;
class SetupData;

// Builds the main scene: the managers, the factories and their templates, the camera, the
// main screen, the rope system under LevelsParent, and the set-up values on their
// components. Returns the screen's pressable widgets by name.
class MainScene
{
public:
    static constexpr std::string_view Name = "Main";

    static PressTargets Build(Scene& scene, const SetupData& setup);
};
