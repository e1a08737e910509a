#include "scene/MainScene.h"

#include <memory>
#include <string>

#include "economy/CoinManager.h"
#include "economy/GameConfigManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "flow/GameManager.h"
#include "flow/MainLevelManager.h"
#include "production/RopeSystemController.h"
#include "scene/SetupData.h"

namespace
{
RopeReelMaterial MakeRopeReelMaterial(const SetupData::MaterialEntry& entry, const std::string& name)
{
    RopeReelMaterial material;
    material.Description = entry.Description;
    material.RopeMaterial = std::make_shared<Material>(name, entry.RopeColor);
    material.MaterialSprite = std::make_shared<Sprite>(name + "Icon", entry.RopeColor);
    std::vector<Gradient::Key> keys;
    const std::size_t count = entry.MergeColors.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        const float time = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        keys.push_back({time, entry.MergeColors[i]});
    }
    material.MergeColor = Gradient(std::move(keys));
    return material;
}

void BuildConfiguration(Scene& scene, const SetupData& setup)
{
    auto& config = scene.CreateGameObject("GameConfigManager").AddComponent<GameConfigManager>();
    for (std::size_t level = 0; level < setup.RopeReelMaterials.size(); ++level)
    {
        config.RopeReelMaterials.push_back(
            MakeRopeReelMaterial(setup.RopeReelMaterials[level], "RopeLevel" + std::to_string(level)));
    }
    config.SpecialRopeReelMaterial = MakeRopeReelMaterial(setup.SpecialRopeReelMaterial, "SpecialRope");
    config.FreeAddRopeDisableTimeAfterUse = setup.FreeAddRopeDisableTimeAfterUse;
    config.FreeMergeRopesDisableTimeAfterUse = setup.FreeMergeRopesDisableTimeAfterUse;
    config.FreeIncomeDisableTimeAfterUse = setup.FreeIncomeDisableTimeAfterUse;
}

void BuildLevels(Scene& scene)
{
    GameObject& managerObject = scene.CreateGameObject("MainLevelManager");
    auto& levels = managerObject.AddComponent<LevelSystem::MainLevelManager>();
    GameObject& levelsParent = scene.CreateGameObject("LevelsParent", &managerObject.GetTransform());
    levels.LevelsParent = &levelsParent.GetTransform();

    GameObject& ropeSystem = scene.CreateGameObject("RopeSystem", &levelsParent.GetTransform());
    ropeSystem.AddComponent<RopeSystemController>();
}
} // namespace

void MainScene::Build(Scene& scene, const SetupData& setup)
{
    scene.CreateGameObject("GameManager").AddComponent<GameManager>();
    BuildConfiguration(scene, setup);
    BuildLevels(scene);
    scene.CreateGameObject("CoinManager").AddComponent<CoinManager>();
}
