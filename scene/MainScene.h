#pragma once

#include <string_view>

class Scene;
class SetupData;

// Builds the main scene: the managers, the rope system under LevelsParent, and the set-up
// values on their components.
class MainScene
{
public:
    static constexpr std::string_view Name = "Main";

    static void Build(Scene& scene, const SetupData& setup);
};
