/*
 * Checks the table that maps press names to buttons, first with two hand-made widgets that claim
 * one name, then with the table the whole main scene returns. The text of the duplicate-name error
 * links the two: the first test proves that it is logged, the second that building the scene never
 * logs it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "publisher/RemoteConfig.h"
#include "scene/MainScene.h"
#include "scene/PressTargets.h"
#include "scene/SetupData.h"
#include "support/TestWorld.h"

namespace
{
// The shape of the line a second widget of one name costs.
constexpr const char* TwoOfOneName = "Two widgets of the screen are named";
} // namespace

TEST(PressTargetsTest, ASecondWidgetOfOneNameIsOneErrorLineNamingItAndThePressStaysTheFirsts)
{
    TestWorld world;
    Button& first = world.Create("ObjSellButton").AddComponent<Button>();
    Button& second = world.Create("ObjSellAgain").AddComponent<Button>();
    PressTargets targets;
    targets.Add("OnClick_Sell", first);
    EXPECT_EQ(world.log.ErrorCount(), 0) << "a name's first widget is no fault";
    targets.Add("OnClick_Sell", second);
    ASSERT_EQ(world.log.ErrorCount(), 1) << "the second one of the name is";
    EXPECT_TRUE(world.log.Contains(std::string(TwoOfOneName) + " 'OnClick_Sell'")) << world.log.Texts().back();
    EXPECT_EQ(targets.Buttons.at("OnClick_Sell").Get(), &first) << "the name's widget stays the one it was";
}

TEST(PressTargetsTest, TheMainSceneGivesEachNameToOneWidgetAndHasEveryNameScriptsPress)
{
    TestWorld world;
    // The remote config is a single shared instance, so it is activated with an empty set before
    // the scene is built.
    RemoteConfig::GetInstance().Activate({});
    PressTargets targets;
    // The builder runs when the scene is loaded and fills targets through the captured reference,
    // so the table can be read only after LoadScene.
    world.engine.RegisterScene("Main",
                               [&targets](Scene& scene) { targets = MainScene::Build(scene, SetupData::BuiltIn()); });
    world.engine.LoadScene("Main");
    for (const std::string& entry : world.log.Texts())
        EXPECT_EQ(entry.find(TwoOfOneName), std::string::npos) << "a widget took another's name: " << entry;

    std::vector<std::string> names = {
        "add", "merge", "income", "OnClick_Sell", "OnClick_Sell5X", "OnClick_2X", "OnClick_AutoClick",
        "OnClick_AddNewColorRope", "OnClick_SpeedUp", "OnClick_SpecialRope", "OnClick_MyRopes", "OnClick_MyRopesExit",
        "OnClick_Settings", "OnClick_ExitSettings", "OnClick_ChangeSoundState", "OnClick_ChangeVibrationState",
        "OnClick_Knitting", "BtnNewMap", "OnClick_MapsExit", "OnClick_Home", "OnClick_Undo", "OnClick_KnitSell"};
    // Per-map names carry the map's index after a colon, counted from zero, as in OnClick_MapGo:0.
    for (std::size_t map = 0; map < SetupData::MapCount; ++map)
    {
        names.push_back("OnClick_MapGo:" + std::to_string(map));
        names.push_back("OnClick_MapUnlock:" + std::to_string(map));
    }
    for (const std::string& name : names)
        EXPECT_TRUE(targets.Buttons.contains(name)) << "a script's press of " << name << " finds its widget";
}
