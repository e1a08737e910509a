/*
 * Drives the maps panel through the calls its buttons would make and compares its texts with the
 * configuration, the wallet and the stored preferences. One test buys the maps in index order,
 * each with exactly its price. The other earns money towards a reset that gives spools, declines
 * the confirmation once and then accepts it. Both build a LineWorld first and only then read the
 * Instance pointers, and they refresh the panel or the menu after money changes and before reading
 * its widgets.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "economy/CoinManager.h"
#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "economy/TextUtility.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "flow/MainLevelManager.h"
#include "scene/SetupData.h"
#include "support/LineWorld.h"
#include "ui/FactoryPopup.h"
#include "ui/MenuGame.h"
#include "ui/MenuGlobals.h"
#include "ui/MenuMaps.h"
#include "ui/UIPrestigePopup.h"

using Utility::PrefUtility;

TEST(MenuMapsTest, EveryMapOfTheCountHasItsLineRowAndNameAndIsUnlockedInTurnForItsOwnPriceUnderItsOwnKey)
{
    LineWorld line;
    const auto maps = static_cast<std::size_t>(PrefUtility::MapCount);
    const LevelSystem::MainLevelManager& levels = *LevelSystem::MainLevelManager::Instance;
    const GameConfigManager& config = *GameConfigManager::Instance;
    UI::MenuMaps& panel = *UI::MenuMaps::Instance;
    // These checks are fatal because the loops below index Rows and setup.Maps with the map
    // number, and a short list would be read past its end.
    ASSERT_EQ(levels.RopeSystems.size(), maps) << "a line per map";
    ASSERT_EQ(panel.Rows.size(), maps) << "a row of the panel per map";
    const SetupData setup = SetupData::BuiltIn();
    ASSERT_EQ(setup.Maps.size(), maps) << "an entry of the set-up data per map";

    panel.Open();
    for (std::size_t map = 0; map < maps; ++map)
        EXPECT_EQ(panel.Rows[map].TxtName->Value, setup.Maps[map].Name) << "map " << map << " has its own name";

    // Map 0 is skipped, and the order matters: each pass leaves its map unlocked and the wallet at
    // zero for the next one.
    for (int map = 1; map < PrefUtility::MapCount; ++map)
    {
        SCOPED_TRACE("map " + std::to_string(map));
        const UI::MenuMaps::Row& row = panel.Rows[static_cast<std::size_t>(map)];
        const double price = config.MapUnlockPrice(map);
        ASSERT_TRUE(std::isfinite(price) && price > 0.0) << "every later map has a price: none is free";
        // A dollar short, then exactly the price.
        CoinManager::Instance->AddCoin(price - 1.0 - CoinManager::Instance->Money);
        // The amount added was the target less the current Money, so the balance is price - 1
        // whatever was there before: for a price of 500 and a wallet of 20, 479 is added and 499
        // is held.
        panel.Refresh();
        EXPECT_EQ(row.TxtState->Value, Utility::TextUtility::Dollars(price, "0")) << "the next map shows its price";
        EXPECT_FALSE(row.BtnUnlock->ActiveSelf()) << "and cannot be bought a dollar short";
        // The handler is called although its button is hidden, so the refusal has to come from the
        // purchase itself and not from the button's visibility.
        panel.OnClick_MapUnlock(map);
        ASSERT_FALSE(levels.IsMapUnlocked(map));

        // This brings the balance to exactly the price, so a comparison that asked for more than
        // the price would fail here.
        CoinManager::Instance->AddCoin(1.0);
        panel.Refresh();
        ASSERT_TRUE(row.BtnUnlock->ActiveSelf()) << "the money covers it";
        panel.OnClick_MapUnlock(map);
        EXPECT_TRUE(levels.IsMapUnlocked(map));
        // The value is read from the world's preferences under a literal key, not through
        // PrefUtility, so renaming the key, which would lose players' unlocked maps, fails the
        // test.
        const std::string key = std::string("PREF_MAP_UNLOCKED_").append(std::to_string(map));
        EXPECT_EQ(line.world.prefs.GetInt(key, 0), 1) << "the unlock is stored under " << key;
        EXPECT_EQ(CoinManager::Instance->Money, 0.0) << "for its own price";
        EXPECT_TRUE(row.BtnGo->ActiveSelf()) << "and the map can be gone to";
    }
}

TEST(MenuMapsTest, TheRespoolRowSaysWhatIsStillToEarnThenOpensTheConfirmationAndTheHeaderShowsTheSpoolsFromTheFirstReset)
{
    LineWorld line;
    // A spool for $1m, so that the sums below read as spools.
    GameConfigManager::Instance->PrestigeUnit = 1e6;
    UI::MenuMaps& panel = *UI::MenuMaps::Instance;
    UI::MenuGame& menu = *UI::MenuGame::Instance;
    // The menu's button depends on what a reset would give, so it is recomputed here and again
    // after the second earning.
    menu.RefreshUpgrades();
    EXPECT_FALSE(menu.BtnNewMap->ActiveSelf()) << "no rope bought, no spool to give: no way to the panel yet";
    EXPECT_FALSE(UI::MenuGlobals::Instance->ObjSpools->ActiveSelf()) << "no spool held: none in the header";

    // Earn also counts towards Earned, the total checked further down. With a unit of 1,000,000,
    // earning 250,000 leaves 750,000 to the first spool.
    CoinManager::Instance->Earn(250000.0);
    panel.Open();
    EXPECT_EQ(panel.TxtPrestigeState->Value, "EARN $750.00k MORE") << "what is still to earn for the first spool";
    EXPECT_FALSE(panel.BtnPrestige->ActiveSelf()) << "and nothing to press";

    // The total is now 4,000,000, four units, which give two spools and not four: the spools do
    // not grow in proportion to the earnings.
    CoinManager::Instance->Earn(3750000.0);
    menu.RefreshUpgrades();
    EXPECT_TRUE(menu.BtnNewMap->ActiveSelf()) << "a reset would give a spool: the panel is reachable, whatever was bought";
    panel.Refresh();
    EXPECT_EQ(panel.TxtPrestigeState->Value, "+2 GOLDEN SPOOLS") << "what the reset gives";
    ASSERT_TRUE(panel.BtnPrestige->ActiveSelf());
    panel.OnClick_Prestige();
    const auto popups = FactoryPopup::Instance->OpenPopups();
    ASSERT_EQ(popups.size(), 1u);
    const UIPrestigePopup* confirm = popups.back()->GetComponent<UIPrestigePopup>();
    ASSERT_NE(confirm, nullptr) << "the confirmation opens";
    EXPECT_EQ(confirm->TxtGives->Value, "+2 GOLDEN SPOOLS");
    EXPECT_EQ(confirm->TxtBonus->Value, "EVERY GAIN x1.20 (NOW x1.00)") << "the bonus the spools will bring";
    EXPECT_EQ(confirm->TxtLocked->Value, "CANYON AND HARBOUR LOCKED AGAIN,") << "the maps that lock again, by name";

    // The popup comes from the list taken before the close. The frame stepped next lets the close
    // take effect, and OpenPopups is then asked again.
    popups.back()->GetComponent<UIPrestigePopup>()->OnClick_Close();
    line.Step(1);
    EXPECT_TRUE(FactoryPopup::Instance->OpenPopups().empty()) << "closing changes nothing";
    EXPECT_EQ(PrefUtility::GetSpools(), 0) << "no spool given";
    EXPECT_EQ(CoinManager::Instance->Earned, 4000000.0) << "nothing earned is lost";

    // The first confirmation was closed, so a new one is made to accept the reset, which gets
    // three frames to complete.
    FactoryPopup::Instance->PrestigeConfirmation().GetComponent<UIPrestigePopup>()->OnClick_PrestigeConfirm();
    line.Step(3);
    EXPECT_TRUE(UI::MenuGlobals::Instance->ObjSpools->ActiveSelf()) << "from the first reset on, the header shows the spools";
    EXPECT_EQ(UI::MenuGlobals::Instance->TxtSpools->Value, "2");
    // The menu is fetched through Instance again, because `menu` and `panel` were bound before the
    // reset and may not refer to the objects in use after it.
    UI::MenuGame::Instance->RefreshUpgrades();
    EXPECT_TRUE(UI::MenuGame::Instance->BtnNewMap->ActiveSelf()) << "and the panel stays reachable on a new run";
}
