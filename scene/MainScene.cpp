#include "scene/MainScene.h"

#include <memory>
#include <string>

#include "ads/AdvertisingManager.h"
#include "ads/ControllerFirebase.h"
#include "ads/FbSdkIntegration.h"
#include "ads/TavrinSdkIntegration.h"
#include "ads/TavrinEventManager.h"
#include "economy/CoinManager.h"
#include "effects/HapticUtility.h"
#include "effects/InGameAudioManager.h"
#include "effects/TimerUtility.h"
#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "effects/FactoryEffect.h"
#include "engine/core/Camera.h"
#include "engine/platform/AudioClip.h"
#include "engine/platform/AudioSource.h"
#include "flow/GameManager.h"
#include "flow/CameraManager.h"
#include "flow/MainLevelManager.h"
#include "flow/PrestigeManager.h"
#include "flow/TutorialManager.h"
#include "production/FactoryRope.h"
#include "scene/EffectTemplates.h"
#include "scene/KnittingBuilder.h"
#include "scene/LineTemplates.h"
#include "scene/MapLooks.h"
#include "scene/MainScreen.h"
#include "scene/PopupTemplates.h"
#include "scene/UiBuilder.h"
#include "publisher/MXAdvertisementManager.h"
#include "publisher/SocialSdk.h"
#include "publisher/TavrinCore.h"
#include "ui/FactoryPopup.h"
#include "ui/MainSceneMenuTransition.h"
#include "ui/RateUs.h"
#include "upgrades/BonusManager.h"
#include "upgrades/OfflineEarnings.h"
#include "upgrades/UpgradeManager.h"
#include "scene/RopeSystemBuilder.h"
#include "scene/SetupData.h"

namespace
{
RopeReelMaterial MakeRopeReelMaterial(const SetupData::MaterialEntry& entry, const std::string& name)
{
    RopeReelMaterial material;
    material.Description = entry.Description;
    material.RopeMaterial = std::make_shared<Material>(name, entry.RopeColor);
    material.MaterialSprite = std::make_shared<Sprite>("RopeIcon", entry.RopeColor);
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
    for (std::size_t map = 0; map < setup.Maps.size(); ++map)
    {
        GameMap& entry = config.Maps.emplace_back();
        entry.Name = setup.Maps[map].Name;
        const auto& materials = setup.Maps[map].RopeReelMaterials;
        for (std::size_t level = 0; level < materials.size(); ++level)
        {
            entry.RopeReelMaterials.push_back(MakeRopeReelMaterial(
                materials[level], "Map" + std::to_string(map) + "RopeLevel" + std::to_string(level)));
        }
    }
    config.FreeAddRopeDisableTimeAfterUse = setup.FreeAddRopeDisableTimeAfterUse;
    config.FreeMergeRopesDisableTimeAfterUse = setup.FreeMergeRopesDisableTimeAfterUse;
    config.FreeIncomeDisableTimeAfterUse = setup.FreeIncomeDisableTimeAfterUse;
    config.RateUsLink = setup.RateUsLink.value_or(RateUs::DefaultLink());
}

// Each map's look is seen through `mainCamera`, which shows the line.
void BuildLevels(Scene& scene, const RopeSystemBuilder::Labels& labels, KnittingSystem& knitting, Camera& mainCamera)
{
    GameObject& managerObject = scene.CreateGameObject("MainLevelManager");
    auto& levels = managerObject.AddComponent<LevelSystem::MainLevelManager>();
    levels.MKnittingSystem = &knitting;
    GameObject& levelsParent = scene.CreateGameObject("LevelsParent", &managerObject.GetTransform());
    levels.LevelsParent = &levelsParent.GetTransform();
    // One rope system per map, in map order: a system's index is its map's. Map 0 keeps the
    // name the line always had; the later ones wait inactive until their map is played.
    for (int map = 0; map < Utility::PrefUtility::MapCount; ++map)
    {
        const std::string name = map == 0 ? std::string("RopeSystem") : "RopeSystem" + std::to_string(map);
        GameObject& system = RopeSystemBuilder::Build(levelsParent.GetTransform(), name.c_str(), labels);
        MapLooks::Build(system.GetTransform(), map, mainCamera);
        if (map > 0)
            system.SetActive(false);
    }
}

void BuildFactory(Scene& scene)
{
    auto& factory = scene.CreateGameObject("FactoryRope").AddComponent<FactoryRope>();
    factory.PrfInputReelController = LineTemplates::InputReel();
    factory.PrfCustomRoll = LineTemplates::Roll();
    factory.PrfCustomRope = LineTemplates::TwistedRope();
    factory.RopePrefabs = LineTemplates::RopePrefabs();
}

// Returns the object whose children are the audio sources.
Transform& BuildFeedback(Scene& scene)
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
    return audio.GetTransform();
}

void BuildEffects(Scene& scene)
{
    auto& effects = scene.CreateGameObject("FactoryEffect").AddComponent<FactoryEffect>();
    effects.prfText = EffectTemplates::WorldText();
    effects.PrfUIText = EffectTemplates::ScreenText();
    effects.PrfMerge = EffectTemplates::Burst("FX_Merge");
    effects.PrfKnitting = EffectTemplates::Burst("FX_Knit");
    effects.PrfUpgrade = EffectTemplates::UpgradeRing();
}

void BuildPopups(Scene& scene, Transform& canvas, const UiBuilder& ui)
{
    auto& popups = scene.CreateGameObject("FactoryPopup").AddComponent<FactoryPopup>();
    const PopupTemplates templates(ui);
    popups.MainCanvas = &canvas;
    popups.PrfExtraRopeAfterMergePopup = templates.ExtraRopeOffer();
    popups.Prf2xMoneyFirstOfferPopup =
        templates.BonusFirstOffer("Popup2xMoney", BonusManager::Money2xSlot, "DOUBLE MONEY", "Earn twice as much for 30 s");
    popups.PrfAutoClickFirstOfferPopup =
        templates.BonusFirstOffer("PopupAutoClick", BonusManager::AutoClickSlot, "AUTO TAP", "The line taps itself for 30 s");
    popups.Prf2xSpeedFirstOfferPopup =
        templates.BonusFirstOffer("Popup2xSpeed", BonusManager::SpeedUpSlot, "DOUBLE SPEED", "Twice the speed for 30 s");
    popups.PrfSpecialRopeAddFirstOfferPopup = templates.BonusFirstOffer(
        "PopupSpecialRope", BonusManager::SpecialRopeSlot, "SPECIAL ROPE", "A golden rope for 30 s");
    popups.PrfRateUs = templates.RateUsPrompt();
    popups.PrfOfflineEarnings = templates.OfflineEarnings();
    popups.PrfPrestige = templates.PrestigeConfirmation();
}

// The publisher's SDK lives as long as the program: built with the first scene, kept after.
void BuildPublisher(Scene& scene)
{
    if (MXAdvertisementManager::Instance != nullptr)
        return;
    GameObject& publisher = scene.CreateGameObject("Publisher");
    publisher.AddComponent<MXAdvertisementManager>();
    publisher.AddComponent<TavrinCore>();
    publisher.AddComponent<SocialSdk>();
    scene.DontDestroyOnLoad(publisher);
}

void BuildAds(Scene& scene, const SetupData& setup)
{
    scene.CreateGameObject("TavrinEventManager").AddComponent<TavrinEventManager>();
    scene.CreateGameObject("AdvertisingManager").AddComponent<AdvertisingManager>()._appKey = setup.AdvertisingAppKey;
    // Built with every scene; the copy of a reloaded scene removes itself.
    scene.CreateGameObject("ControllerFirebase").AddComponent<ControllerFirebase>();
    scene.CreateGameObject("FbSdkIntegration").AddComponent<FbSdkIntegration>();
    scene.CreateGameObject("TavrinSdkIntegration").AddComponent<TavrinSdkIntegration>();
}

void BuildBonuses(Scene& scene, const SetupData& setup)
{
    auto& bonuses = scene.CreateGameObject("BonusManager").AddComponent<BonusManager>();
    // On by default: the new-colour rope is the one bonus that grows the ring for good, so it
    // is worth a button from the first minute, and it cannot run away: it locks itself out
    // for 30 s after each use and stops at the table's last colour (the next level would be
    // the special rope's, which never stays, or a repeat of an earlier colour). A designer
    // can switch it off in setup.json.
    bonuses.IsAddNewColorRopeCanShow = setup.IsAddNewColorRopeCanShow;
    scene.CreateGameObject("TutorialManager").AddComponent<TutorialManager>();
    scene.CreateGameObject("OfflineEarnings").AddComponent<OfflineEarnings>();
    scene.CreateGameObject("PrestigeManager").AddComponent<PrestigeManager>();
}

// The main camera looks at the line, the knitting camera at the knitting item; the camera
// manager keeps one of them on. Returns the main camera.
Camera& BuildCameras(Scene& scene, GameObject& knittingCamera)
{
    GameObject& object = scene.CreateGameObject("MainCamera");
    // Far enough for the whole line, the ring seen a little from above.
    // The output reel just under the labels, the ring just above the sell button.
    object.GetTransform().SetPosition({0.0f, 3.57f, 15.1f});
    object.GetTransform().SetLocalEulerAngles({-6.0f, 0.0f, 0.0f});
    auto& camera = object.AddComponent<Camera>();
    camera.IsMain = true;
    auto& cameras = scene.CreateGameObject("CameraManager").AddComponent<CameraSystem::CameraManager>();
    cameras.MainCamera = &object;
    cameras.KnittingCamera = &knittingCamera;
    return camera;
}
} // namespace

PressTargets MainScene::Build(Scene& scene, const SetupData& setup)
{
    BuildPublisher(scene);
    auto& game = scene.CreateGameObject("GameManager").AddComponent<GameManager>();
    // The menus start at their step of the start-up sequence, after every manager.
    game.onManagersInitialized.AddListener([] { UI::MainSceneMenuTransition::Instance->Initialize(); });
    BuildConfiguration(scene, setup);
    BuildAds(scene, setup);
    BuildFactory(scene);
    BuildEffects(scene);
    const KnittingBuilder::Built knitting = KnittingBuilder::Build(scene);
    Camera& mainCamera = BuildCameras(scene, *knitting.Camera);
    Transform& audioSources = BuildFeedback(scene);
    const auto click = std::make_shared<AudioClip>("Click", 0.08f);
    // A colour button per entry of the materials table and two more: the one after the last
    // entry wraps to the first colour, the last is the special rope.
    const int knittingColours = static_cast<int>(setup.RopeReelMaterials.size()) + 2;
    MainScreen::Built screen = MainScreen::Build(scene, click, audioSources, knittingColours);
    BuildPopups(scene, *screen.Canvas, UiBuilder(click));
    BuildLevels(scene, screen.LineLabels, *knitting.System, mainCamera);
    // The money shows in the header from the first time it is read.
    scene.CreateGameObject("CoinManager").AddComponent<CoinManager>().MObserver = screen.MoneyDisplay;
    scene.CreateGameObject("UpgradeManager").AddComponent<UpgradeManager>();
    BuildBonuses(scene, setup);
    return std::move(screen.Targets);
}
