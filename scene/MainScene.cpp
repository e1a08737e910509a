#include "scene/MainScene.h"

#include <memory>
#include <string>

#include "economy/CoinManager.h"
#include "effects/HapticUtility.h"
#include "effects/InGameAudioManager.h"
#include "effects/TimerUtility.h"
#include "economy/GameConfigManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/MainLevelManager.h"
#include "production/FactoryRope.h"
#include "scene/LineTemplates.h"
#include "scene/RopeSystemBuilder.h"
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

// The labels the line writes to; the whole screen is laid out around them.
RopeSystemBuilder::Labels BuildCanvas(Scene& scene)
{
    GameObject& canvasObject = scene.CreateGameObject("MainCanvas");
    canvasObject.AddComponent<Canvas>();
    Transform& canvas = canvasObject.GetTransform();
    RopeSystemBuilder::Labels labels;

    labels.ObjPerSec = &scene.CreateGameObject("ObjPerSec", &canvas);
    labels.ObjPerSec->GetTransform().SetPosition({270.0f, 170.0f, 0.0f});
    auto& panel = labels.ObjPerSec->AddComponent<Image>();
    panel.Size = {220.0f, 56.0f};
    panel.Tint = Color(0.0f, 0.0f, 0.0f, 0.35f);
    panel.RaycastTarget = false;
    GameObject& perSec = scene.CreateGameObject("TxtPerSec", &labels.ObjPerSec->GetTransform());
    labels.TxtPerSec = &perSec.AddComponent<Text>();
    labels.TxtPerSec->Size = {220.0f, 56.0f};

    GameObject& rollValue = scene.CreateGameObject("TxtCurrentMoney", &canvas);
    rollValue.GetTransform().SetPosition({270.0f, 250.0f, 0.0f});
    labels.TxtCurrentMoney = &rollValue.AddComponent<Text>();
    labels.TxtCurrentMoney->Size = {220.0f, 48.0f};
    labels.TxtCurrentMoney->Value = "$0";
    return labels;
}

void BuildLevels(Scene& scene, const RopeSystemBuilder::Labels& labels)
{
    GameObject& managerObject = scene.CreateGameObject("MainLevelManager");
    auto& levels = managerObject.AddComponent<LevelSystem::MainLevelManager>();
    GameObject& levelsParent = scene.CreateGameObject("LevelsParent", &managerObject.GetTransform());
    levels.LevelsParent = &levelsParent.GetTransform();
    RopeSystemBuilder::Build(levelsParent.GetTransform(), "RopeSystem", labels);
}

void BuildFactory(Scene& scene)
{
    auto& factory = scene.CreateGameObject("FactoryRope").AddComponent<FactoryRope>();
    factory.PrfInputReelController = LineTemplates::InputReel();
    factory.PrfCustomRoll = LineTemplates::Roll();
    factory.PrfCustomRope = LineTemplates::TwistedRope();
    factory.RopePrefabs = LineTemplates::RopePrefabs();
}

void BuildFeedback(Scene& scene)
{
    scene.CreateGameObject("HapticUtility").AddComponent<Utility::HapticUtility>();
    scene.CreateGameObject("TimerUtility").AddComponent<Utility::TimerUtility>();
    GameObject& audio = scene.CreateGameObject("InGameAudioManager");
    auto& manager = audio.AddComponent<InGameAudioManager>();
    for (int i = 0; i < 3; ++i)
    {
        GameObject& source = scene.CreateGameObject("AudioSource" + std::to_string(i), &audio.GetTransform());
        manager.source.push_back(&source.AddComponent<AudioSource>());
    }
}
} // namespace

void MainScene::Build(Scene& scene, const SetupData& setup)
{
    scene.CreateGameObject("GameManager").AddComponent<GameManager>();
    BuildConfiguration(scene, setup);
    BuildFactory(scene);
    BuildFeedback(scene);
    BuildLevels(scene, BuildCanvas(scene));
    scene.CreateGameObject("CoinManager").AddComponent<CoinManager>();
}
