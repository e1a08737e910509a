/*
 * Loads the main scene into a test world and steps it frame by frame, to pin what a start-up does
 * and in which frame. The first frame initialises the managers and menus and ends in the menu
 * state; the second starts a rope system and the game. What a test puts in the store before a load
 * is what that start-up reads, so the order of store, load and step matters throughout. Managers
 * are reached through their Instance, which belongs to the scene loaded last.
 */
#include <gtest/gtest.h>

#include "economy/CoinManager.h"
#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/MainLevelManager.h"
#include "production/RopeSystemController.h"
#include "publisher/RemoteConfig.h"
#include "scene/MainScene.h"
#include "scene/RopeSystemBuilder.h"
#include "scene/SetupData.h"
#include "support/TestWorld.h"
#include "ui/MenuGame.h"
#include "ui/MenuGlobals.h"
#include "ui/MenuKnitting.h"
#include "ui/MenuSettings.h"
#include "ui/UIUpgradeItem.h"
#include "upgrades/BonusManager.h"
#include "upgrades/UpgradeManager.h"

using LevelSystem::MainLevelManager;
using Utility::PrefUtility;

namespace
{
// Gives each test a fresh world with the main scene registered but not loaded, so that a test can
// still fill the store before the first start-up.
class StartUpTest : public ::testing::Test
{
protected:
    StartUpTest()
    {
        // The remote configuration is one object shared by the whole process, so it is activated
        // with an empty set here rather than left as another test had it.
        RemoteConfig::GetInstance().Activate({});
        const SetupData setup = SetupData::BuiltIn();
        // The set-up data is captured by value: the builder runs at LoadScene, when this
        // constructor's local is gone.
        world.engine.RegisterScene("Main", [setup](Scene& scene) { MainScene::Build(scene, setup); });
    }

    // The main scene's managers with (at least) `systems` rope systems under LevelsParent,
    // the second and later ones inactive in the scene: those the scene does not build itself
    // (one per map) are added.
    void LoadWithSystems(int systems)
    {
        // The count is held by value because a later LoadScene("Systems") runs the builder again,
        // after this call has returned.
        world.engine.RegisterScene("Systems", [systems](Scene& scene) {
            MainScene::Build(scene, SetupData::BuiltIn());
            // Components wake when the build is over, so find the node by name, not by Instance.
            Transform* levelsParent = nullptr;
            for (GameObject* root : scene.RootObjects())
            {
                if (root->GetName() == "MainLevelManager")
                    levelsParent = root->GetTransform().Find("LevelsParent");
            }
            ASSERT_NE(levelsParent, nullptr);
            // Counting starts at 1, as the first system comes with the main scene. For 3 systems,
            // RopeSystem1 and RopeSystem2 are built unless a node of that name is already there.
            for (int i = 1; i < systems; ++i)
            {
                const std::string name = "RopeSystem" + std::to_string(i);
                if (levelsParent->Find(name) == nullptr)
                    RopeSystemBuilder::Build(*levelsParent, name.c_str(), {}).SetActive(false);
            }
        });
        world.engine.LoadScene("Systems");
    }

    TestWorld world;
};
} // namespace

TEST_F(StartUpTest, TheFirstFrameInitialisesTheManagersAndTheSecondStartsTheGame)
{
    world.engine.LoadScene("Main");
    world.Step();
    // One reference serves both frames, as no scene is loaded between them.
    const GameManager& game = *GameManager::Instance;
    EXPECT_EQ(game.GameState, GameManager::eState::MENU);
    EXPECT_FALSE(game.IsSystemInitialized);
    EXPECT_TRUE(game.IsFirstGame);
    EXPECT_FALSE(PrefUtility::GetIsFirstPlay()) << "cleared at once, however soon the game is closed";
    EXPECT_EQ(CoinManager::Instance->Money, 15.0);
    EXPECT_TRUE(world.log.Contains("PopupPeriod:60"));

    world.Step();
    EXPECT_EQ(game.GameState, GameManager::eState::GAME);
    EXPECT_TRUE(game.IsSystemInitialized);
    ASSERT_NE(MainLevelManager::Instance->ActiveRopeSystem, nullptr);
    EXPECT_TRUE(MainLevelManager::Instance->ActiveRopeSystem->GetGameObject().ActiveSelf());
    EXPECT_TRUE(game.IsFirstGame) << "fixed for the life of the scene";
}

TEST_F(StartUpTest, TheMenusStartInTheFirstFrameAfterEveryManagerTheyRead)
{
    world.engine.LoadScene("Main");
    world.Step();
    const UI::MenuGame& menu = *UI::MenuGame::Instance;
    // The status depends on the order of the start-up: $15 covers the price of $10 only if the
    // money was read before the button was refreshed.
    EXPECT_EQ(menu.UpgradeButtons[0]->Status, UIUpgradeItem::eStatus::READY)
        << "refreshed once, on the money and the line initialised before it";
    EXPECT_EQ(menu.UpgradeButtons[0]->TxtPrice->Value, "$10");
    EXPECT_EQ(UI::MenuGlobals::Instance->txtGold->Value, "$15") << "the header shows the money from its first read";
    EXPECT_EQ(menu.mUpgradesObserver, UpgradeManager::Instance) << "the presses reach the upgrade manager";
    EXPECT_EQ(menu.mBonusObserver, BonusManager::Instance) << "and the bonus manager";
    EXPECT_EQ(UI::MenuSettings::Instance->Sounds.size(), 3u) << "the settings found their sources";
    EXPECT_FALSE(UI::MenuKnitting::Instance->UIKnitItemColors.empty()) << "the knitting menu found its colours";
    EXPECT_EQ(menu.mTouchObserver, nullptr) << "no line has started yet";

    world.Step();
    EXPECT_EQ(menu.mTouchObserver, MainLevelManager::Instance->ActiveRopeSystem) << "the line started takes the taps";
}

TEST_F(StartUpTest, AReloadRepeatsTheStartUpAsALaterLaunch)
{
    world.engine.LoadScene("Main");
    world.Step(2);
    // A new game starts with $15, so finding $42 after the reload proves that the amount came from
    // the store.
    PrefUtility::SetMoney(42.0);
    GameManager::Instance->Reload();
    // Checked before a frame is stepped: the reload is complete, and back in the menu state, when
    // the call returns.
    EXPECT_EQ(GameManager::Instance->GameState, GameManager::eState::MENU);
    world.Step(2);
    EXPECT_FALSE(GameManager::Instance->IsFirstGame);
    EXPECT_EQ(GameManager::Instance->GameState, GameManager::eState::GAME);
    EXPECT_EQ(CoinManager::Instance->Money, 42.0);
}

TEST_F(StartUpTest, InactiveSystemsAreFoundAndInitialisedWithTheirIndexAndOnlyOneRuns)
{
    LoadWithSystems(3);
    world.Step(2);
    const auto& systems = MainLevelManager::Instance->RopeSystems;
    ASSERT_EQ(systems.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(systems[i]->IsInitialized);
        EXPECT_EQ(systems[i]->Index, i);
        // With no system index stored, the first system is the active one.
        EXPECT_EQ(systems[i]->GetGameObject().ActiveSelf(), i == 0);
    }
    EXPECT_EQ(MainLevelManager::Instance->ActiveRopeSystem, systems[0]);
}

TEST_F(StartUpTest, TheStoredSystemIndexChoosesTheActiveSystemAndOneThatNamesNoneOrALockedMapFallsBackToTheFirst)
{
    // Stored ahead of the load for the start-up to read. Map 2 stays locked, which the second case
    // below relies on.
    PrefUtility::SetMapUnlocked(1, true);
    PrefUtility::SetCurrentRopeSystem(1);
    LoadWithSystems(3);
    world.Step(2);
    EXPECT_EQ(MainLevelManager::Instance->ActiveRopeSystem->Index, 1) << "an unlocked map is played";

    const struct
    {
        int stored;
        const char* line;
    } cases[] = {{5, "names rope system 5, which does not exist"}, {2, "names rope system 2, whose map is locked"}};
    // The two cases fail for different reasons: index 5 lies past the systems 0 to 2, while system
    // 2 exists but its map is locked. Both must still end in a running game.
    for (const auto& c : cases)
    {
        PrefUtility::SetCurrentRopeSystem(c.stored);
        // The log carries on from one load to the next, so the errors are counted from here and
        // each case may add just one.
        const int errorsBefore = world.log.ErrorCount();
        world.engine.LoadScene("Systems");
        world.Step(2);
        EXPECT_EQ(MainLevelManager::Instance->ActiveRopeSystem->Index, 0) << c.line;
        EXPECT_EQ(MainLevelManager::Instance->CurrentMap(), 0) << c.line << ": and map 0's progress is the one read";
        EXPECT_TRUE(world.log.Contains(c.line)) << c.line;
        EXPECT_EQ(world.log.ErrorCount(), errorsBefore + 1) << c.line << ": one error line";
        EXPECT_EQ(GameManager::Instance->GameState, GameManager::eState::GAME) << c.line;
    }
}

TEST_F(StartUpTest, TheLineSpeedsUpByAQuarterPerTapUpToFullAndTurnsAtTheConfiguredSpeeds)
{
    world.engine.LoadScene("Main");
    world.Step(2);
    RopeSystemController& line = *MainLevelManager::Instance->ActiveRopeSystem;
    EXPECT_EQ(line.RotateSpeedMultiplier(), 0.0f);
    EXPECT_FLOAT_EQ(line.GetSpeedRegulated(), 26.25f) << "idle: 175 x 0.15";
    // No frame passes between the taps, so they add up undisturbed: four quarters reach 1 and the
    // six taps after them change nothing.
    for (int i = 0; i < 10; ++i)
        line.OnTouchDown({0, 0});
    EXPECT_EQ(line.RotateSpeedMultiplier(), 1.0f) << "ten quick taps make 1, not 2.5";
    EXPECT_EQ(line.GetSpeed(), 175.0f);
    EXPECT_EQ(line.GetSpeedRegulated(), 175.0f);
}
