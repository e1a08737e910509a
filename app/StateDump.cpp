/*
 * Builds one JSON object that describes the running game, read from the managers' Instance
 * pointers, the stored preferences, the engine and the platform services. Build makes the top
 * level and calls a helper for most sections; most helpers return a finished value, while
 * AddLineWidgets and AddMenu write into the dump itself because they share its "texts" and
 * "visible" sections. A section whose manager does not exist is left out, so a missing key means
 * the thing is not there, not that it is zero or off. Objects come out sorted by key, whatever
 * order they are filled in, while arrays keep theirs.
 */
#include "app/StateDump.h"

#include "ads/AdvertisingManager.h"
#include "economy/CoinManager.h"
#include "economy/GameConfigManager.h"
#include "publisher/MXAdvertisementManager.h"
#include "upgrades/BonusManager.h"
#include "upgrades/OfflineEarnings.h"
#include "upgrades/UpgradeManager.h"
#include "economy/GlobalVariables.h"
#include "economy/MathUtility.h"
#include "economy/PrefUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Services.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/CameraManager.h"
#include "flow/MainLevelManager.h"
#include "flow/PrestigeManager.h"
#include "flow/TutorialManager.h"
#include "knitting/KnitItem.h"
#include "knitting/KnitPoint.h"
#include "knitting/KnittingSystem.h"
#include "objectflow/ObjectFlow.h"
#include "production/CustomRoll.h"
#include "production/InputReelController.h"
#include "production/InputReelGroup.h"
#include "production/OutputReelController.h"
#include "production/RopeSystemController.h"
#include "effects/FX_Text.h"
#include "effects/UIFX_Text.h"
#include "engine/core/Scene.h"
#include "ui/FactoryPopup.h"
#include "ui/MenuGame.h"
#include "ui/MenuGlobals.h"
#include "ui/MenuMaps.h"
#include "ui/RateUs.h"
#include "ui/UIBonusStateItem.h"
#include "ui/UICommonPopup.h"
#include "ui/UIPrestigePopup.h"
#include "ui/UIUpgradeItem.h"

namespace
{
using nlohmann::json;
using Utility::MathUtility;
using Utility::PrefUtility;

// The names are part of the dump's format, so renaming an enumerator must not change them. The
// return after the switch covers a value outside the enumerators.
const char* StateName(GameManager::eState state)
{
    switch (state)
    {
    case GameManager::eState::MENU:
        return "MENU";
    case GameManager::eState::GAME:
        return "GAME";
    case GameManager::eState::FINISHING:
        return "FINISHING";
    }
    return "MENU";
}

// The thirteen stored values as a read with each key's default returns them (the three levels
// are map 0's, whose keys they are); booleans as their stored integers.
json Prefs()
{
    // nlohmann::json reads a braced list as an object when each element is a pair that starts with
    // a string. The other sections below are built in the same way, and an element of another
    // shape would turn the whole list into an array.
    json prefs = {
        {PrefUtility::PREF_MONEY, PrefUtility::GetMoney()},
        {PrefUtility::PREF_IS_FIRST_PLAY, MathUtility::bool2int(PrefUtility::GetIsFirstPlay())},
        {PrefUtility::PREF_IS_TUTORIAL_DONE, MathUtility::bool2int(PrefUtility::GetIsTutorialDone())},
        {PrefUtility::PREF_CURRENT_ROPE_SYSTEM, PrefUtility::GetCurrentRopeSystem()},
        {PrefUtility::PREF_SOUND, MathUtility::bool2int(PrefUtility::GetSoundState())},
        {PrefUtility::PREF_VIBRATION, MathUtility::bool2int(PrefUtility::GetVibrationState())},
        {PrefUtility::PREF_RATE_US, MathUtility::bool2int(PrefUtility::IsRateUsAsked())},
        {PrefUtility::PREF_RATE_US_ACCEPTED, MathUtility::bool2int(PrefUtility::IsRateUsAccepted())},
        {PrefUtility::PREF_LAST_SEEN_TIME, PrefUtility::GetLastSeenTime()},
        {PrefUtility::PREF_LAST_SEEN_BEFORE_PUT_RIGHT, PrefUtility::GetLastSeenBeforePutRight()},
    };
    // The level keys depend on the upgrade kind, so they are added after the fixed ones. Prefs
    // reads map 0 even while another map is played; Maps gives the levels of each map.
    for (const UpgradeKind kind : AllUpgradeKinds)
        prefs[PrefUtility::LevelKey(kind, 0)] = PrefUtility::GetLevel(kind, 0);
    return prefs;
}

// Reads GlobalVariables directly and not through an Instance, so this section is present however
// little of the game has been set up.
json Globals()
{
    return {
        {"IsSoundActive", GlobalVariables::IsSoundActive()},
        {"IsHapticActive", GlobalVariables::IsHapticActive()},
        {"Is2XActive", GlobalVariables::Is2XActive},
        {"IsAutoClickActive", GlobalVariables::IsAutoClickActive},
        {"IsSpeedUp", GlobalVariables::IsSpeedUp},
        {"IsAddSpecialRopeActive", GlobalVariables::IsAddSpecialRopeActive},
    };
}

// The line needs its input reel group and its output reel in place, as both are dereferenced here
// without a test.
json Line(const RopeSystemController& line)
{
    json angles = json::array();
    // The angles follow the order of Ropes: the first number belongs to the first reel of the
    // group, and so on. Each is the reel's local turn about y.
    for (const InputReelController* reel : line.MInputReelGroup->Ropes)
        angles.push_back(reel->GetTransform().LocalEulerAngles().y);
    return {
        {"reels", line.GetCurrentRopeLevels()},
        {"angles", angles},
        {"ropeType", line.CurrentRopeType()},
        {"speedMultiplier", line.RotateSpeedMultiplier()},
        {"merging", line.IsMerging()},
        {"rolls", line.RollCount()},
        {"rollParts", line.MOutputReelController->RollPartCounts()},
        {"rollValue", line.MOutputReelController->CalculateMoney()},
    };
}

// The maps: the one played, which are unlocked, each one's levels, and the map panel.
json Maps(const LevelSystem::MainLevelManager& levels)
{
    json unlocked = json::array();
    json levelsByMap = json::array();
    // The position in both arrays is the map number, so entry 2 of "unlocked" and entry 2 of
    // "levels" describe the same map. Locked maps are listed too, which keeps the positions right.
    for (int map = 0; map < static_cast<int>(levels.RopeSystems.size()); ++map)
    {
        unlocked.push_back(levels.IsMapUnlocked(map));
        // emplace_back returns a reference to the new element. It is used only within this pass,
        // as the next emplace_back may move the array's elements.
        json& ofMap = levelsByMap.emplace_back(json::object());
        for (const UpgradeKind kind : AllUpgradeKinds)
            ofMap[UpgradeManager::Of(kind).Name] = PrefUtility::GetLevel(kind, map);
    }
    json maps = {{"current", levels.CurrentMap()}, {"unlocked", unlocked}, {"levels", levelsByMap}};
    // The panel is described even while closed, with "open" false. The "panel" key is missing only
    // when there is no panel object.
    if (const UI::MenuMaps* panel = UI::MenuMaps::Instance)
    {
        json rows = json::array();
        for (const UI::MenuMaps::Row& row : panel->Rows)
        {
            // A label that is not set reads as empty text and a button that is not set as hidden,
            // so each row keeps the same four keys.
            rows.push_back({{"name", row.TxtName != nullptr ? row.TxtName->Value : ""},
                            {"state", row.TxtState != nullptr ? row.TxtState->Value : ""},
                            {"go", row.BtnGo != nullptr && row.BtnGo->ActiveInHierarchy()},
                            {"unlock", row.BtnUnlock != nullptr && row.BtnUnlock->ActiveInHierarchy()}});
        }
        maps["panel"] = {{"open", panel->IsOpen()}, {"rows", rows}};
    }
    return maps;
}

// As with StateName, these strings are what a reader of the dump compares with, and a value
// outside the enumerators reads as NONE.
const char* StatusName(UIUpgradeItem::eStatus status)
{
    switch (status)
    {
    case UIUpgradeItem::eStatus::NONE:
        return "NONE";
    case UIUpgradeItem::eStatus::READY:
        return "READY";
    case UIUpgradeItem::eStatus::LOCKED:
        return "LOCKED";
    case UIUpgradeItem::eStatus::LOCKED_AD_ENABLED:
        return "LOCKED_AD_ENABLED";
    case UIUpgradeItem::eStatus::MAX:
        return "MAX";
    }
    return "NONE";
}

// Null counts as not shown, so a field that was not set still gets its key, with false.
bool Shown(const GameObject* object)
{
    return object != nullptr && object->ActiveInHierarchy();
}

// Adds to the dump in place. "texts" and "visible" may already hold entries from AddLineWidgets,
// so keys are added to them one at a time; assigning either section as a whole would wipe those
// entries.
void AddMenu(const UI::MenuGame& menu, json& dump)
{
    for (const UpgradeKind kind : AllUpgradeKinds)
    {
        // A menu with fewer buttons than there are upgrade kinds simply lacks the later ones. With
        // two buttons, the kind at index 2 fails the test and gets no entry.
        if (IndexOf(kind) >= menu.UpgradeButtons.size())
            continue;
        const UIUpgradeItem& item = *menu.UpgradeButtons[IndexOf(kind)];
        dump["buttons"][UpgradeManager::Of(kind).Name] = {
            {"status", StatusName(item.Status)},
            {"price", item.TxtPrice->Value},
            {"badge", item.IsAdsBadgeShown()},
        };
    }
    // The reference stays good while "texts" and "coins" are added to the dump below, because
    // nlohmann::json keeps an object in a std::map, where an insertion does not move the other
    // elements.
    json& visible = dump["visible"];
    // Each key is written by hand beside its field, so a new menu object appears in the dump only
    // once it has a row here.
    const std::pair<const char*, const GameObject*> fields[] = {
        {"BtnNewMap", menu.BtnNewMap},
        {"ObjTapToSpeedUp", menu.ObjTapToSpeedUp},
        {"ObjSellButton", menu.ObjSellButton},
        {"ObjSellButtonDeactive", menu.ObjSellButtonDeactive},
        {"ObjSell5XButton", menu.ObjSell5XButton},
        {"ObjBonusAutoClick", menu.ObjBonusAutoClick},
        {"ObjTutorialArrowAddRope", menu.ObjTutorialArrowAddRope},
        {"ObjTutorialArrowMerge", menu.ObjTutorialArrowMerge},
        {"ObjMyRopes", menu.ObjMyRopes},
        {"MyRopesButton", menu.MyRopesButton},
        {"ObjSettings", menu.ObjSettings},
    };
    for (const auto& [name, object] : fields)
        visible[name] = Shown(object);
    // The empty array is set first so that a menu without bonus buttons gives [] and not a missing
    // key. The two arrays for the state items are prepared in the same way.
    visible["UIBonusButtons"] = json::array();
    for (const GameObject* button : menu.UIBonusButtons)
        visible["UIBonusButtons"].push_back(Shown(button));
    visible["UIBonusStateItems"] = json::array();
    dump["texts"]["UIBonusStateItems"] = json::array();
    // Both arrays get one entry for each item, a null one included, so the same index means the
    // same item in "visible" and in "texts". The text is given even when the item is hidden,
    // unlike the texts in Bonuses.
    for (const UIBonusStateItem* item : menu.UIBonusStateItems)
    {
        visible["UIBonusStateItems"].push_back(item != nullptr && Shown(&item->GetGameObject()));
        dump["texts"]["UIBonusStateItems"].push_back(item != nullptr && item->TxtTime ? item->TxtTime->Value : "");
    }
    if (menu.Sell5XButtonText != nullptr)
        dump["texts"]["Sell5XButtonText"] = menu.Sell5XButtonText->Value;
    if (menu.SellFlow != nullptr)
        dump["coins"] = {{"inFlight", menu.SellFlow->InFlight().size()}};
}

// By bonus slot: whether each button may show and each bonus runs, and the countdown shown.
json Bonuses(const BonusManager& bonuses, const UI::MenuGame* menu)
{
    // The position is the slot number that GetUIBonusStateItem takes below, so both lists must
    // keep the slots' order. A new slot needs an entry in each: a list that is too short compiles
    // and reads as false at its end.
    const bool canShow[BonusManager::SlotCount] = {bonuses.IsMoney2xCanShow, bonuses.IsAutoClickCanShow,
                                                   bonuses.IsAddNewColorRopeCanShow, bonuses.IsSpeedUpCanShow,
                                                   bonuses.IsAddSpecialRopeCanShow};
    const bool active[BonusManager::SlotCount] = {bonuses.IsMoney2xActive, bonuses.IsAutoClickActive,
                                                  bonuses.IsAddNewColorRopeActive, bonuses.IsSpeedUpActive,
                                                  bonuses.IsAddSpecialRopeActive};
    json texts = json::array();
    for (int slot = 0; slot < BonusManager::SlotCount; ++slot)
    {
        // The menu may be null, and then each slot's text is empty. Otherwise the text is given
        // only while its item can be seen, so a countdown left over in a hidden item does not look
        // like a running bonus.
        const UIBonusStateItem* item = menu != nullptr ? menu->GetUIBonusStateItem(slot) : nullptr;
        const bool shown = item != nullptr && item->TxtTime != nullptr && Shown(&item->GetGameObject());
        texts.push_back(shown ? item->TxtTime->Value : "");
    }
    return {
        {"canShow", canShow},
        {"active", active},
        {"texts", texts},
        {"x5Multiplier", bonuses.X5SellCurrentMultiplier},
        {"X5selled", bonuses.X5selled},
        {"PopupCounter", bonuses.PopupCounter},
    };
}

// The knitted piece: its points (knitted or not), the next to knit, and the levels knitted.
json Knitting(const KnittingSystem& knitting)
{
    // The knitting system must have its item set. In the result "points" is the number of points,
    // not a list of them.
    const KnitItem& item = *knitting.MItem;
    return {
        {"points", item.GetGameObject().GetComponentsInChildren<KnitPoint>(true).size()},
        {"CurrentIndex", item.CurrentIndex},
        {"IsKnitting", knitting.IsKnitting},
        {"levels", knitting.KnittedLevels},
    };
}

// Open popups, oldest first: their kind (the template's name) and whether they can be closed
// (the welcome-back popup cannot: taking the earnings closes it).
json Popups(const FactoryPopup& factory)
{
    json popups = json::array();
    for (const GameObject* object : factory.OpenPopups())
    {
        // The rating and prestige popups count as closable by their type alone. A common popup
        // answers by whether its exit button is shown now, and that answer replaces the first one.
        // A popup with none of the three components is reported as not closable.
        bool closable = object->GetComponent<RateUs>() != nullptr || object->GetComponent<UIPrestigePopup>() != nullptr;
        if (const auto* offer = object->GetComponent<UICommonPopup>())
            closable = offer->IsExitButtonShown();
        popups.push_back({{"kind", object->GetName()}, {"exitButton", closable}});
    }
    return popups;
}

// Earnings while away: the absence offered at start-up, its amount, and whether it was taken.
json Offline(const OfflineEarnings& earnings)
{
    return {{"away", earnings.Away}, {"amount", earnings.Amount}, {"collected", earnings.IsCollected}};
}

// The texts of the live floating texts, world ones first.
json Effects(Scene& scene)
{
    json texts = json::array();
    // Two passes over the roots keep the world texts ahead of the interface ones. A single pass
    // that took both kinds would mix them root by root.
    for (GameObject* root : scene.RootObjects())
    {
        for (const FX_Text* effect : root->GetComponentsInChildren<FX_Text>())
            texts.push_back(effect->Txt->Value);
    }
    for (GameObject* root : scene.RootObjects())
    {
        for (const UIFX_Text* effect : root->GetComponentsInChildren<UIFX_Text>())
            texts.push_back(effect->Txt->Value);
    }
    return texts;
}

// The labels and objects the dump shows by field name, with their owners' names for them.
void AddLineWidgets(const RopeSystemController& line, json& dump)
{
    // A label or object that is not set gets no key here, whereas AddMenu lists an unset object as
    // false.
    const InputReelGroup& ring = *line.MInputReelGroup;
    if (ring.TxtPerSec != nullptr)
        dump["texts"]["TxtPerSec"] = ring.TxtPerSec->Value;
    if (const Text* rollValue = line.MOutputReelController->TxtCurrentMoney)
        dump["texts"]["TxtCurrentMoney"] = rollValue->Value;
    if (ring.ObjPerSec != nullptr)
        dump["visible"]["ObjPerSec"] = ring.ObjPerSec->ActiveInHierarchy();
}
} // namespace

// Only reads the game, apart from building the result, and can be called before the managers
// exist: each Instance is tested before it is used. The preferences, globals, effects, haptics and
// links are written in any case.
nlohmann::json StateDump::Build(Engine& engine)
{
    const Clock& clock = engine.GetClock();
    json dump = {
        {"time", clock.TimeSinceLevelLoad()},
        {"realtime", clock.RealtimeSinceStartup()},
    };
    if (const GameManager* game = GameManager::Instance)
    {
        dump["state"] = StateName(game->GameState);
        dump["initialized"] = game->IsSystemInitialized;
        dump["firstGame"] = game->IsFirstGame;
    }
    if (const CoinManager* coins = CoinManager::Instance)
        dump["money"] = coins->Money;
    dump["prefs"] = Prefs();
    dump["globals"] = Globals();
    // A level manager without an active rope system is treated like no manager: "line", "maps" and
    // the line's labels are all left out.
    if (const auto* levels = LevelSystem::MainLevelManager::Instance; levels && levels->ActiveRopeSystem)
    {
        dump["line"] = Line(*levels->ActiveRopeSystem);
        AddLineWidgets(*levels->ActiveRopeSystem, dump);
        dump["maps"] = Maps(*levels);
    }
    if (const UI::MenuGame* menu = UI::MenuGame::Instance)
        AddMenu(*menu, dump);
    if (const UI::MenuGlobals* globals = UI::MenuGlobals::Instance; globals && globals->txtGold)
        dump["texts"]["txtGold"] = globals->txtGold->Value;
    if (const FactoryPopup* popups = FactoryPopup::Instance)
        dump["popups"] = Popups(*popups);
    if (const OfflineEarnings* earnings = OfflineEarnings::Instance)
        dump["offline"] = Offline(*earnings);
    dump["effects"] = Effects(engine.ActiveScene());
    // The menu is passed on even when it is null, so the bonuses are still dumped, with empty
    // texts.
    if (const BonusManager* bonuses = BonusManager::Instance)
        dump["bonuses"] = Bonuses(*bonuses, UI::MenuGame::Instance);
    // Any view other than KNITTING is written as MAIN, so a further camera view would need its own
    // name here.
    if (const auto* cameras = CameraSystem::CameraManager::Instance)
        dump["camera"] = cameras->CurrentView() == CameraSystem::CameraManager::eCameraView::KNITTING ? "KNITTING" : "MAIN";
    if (const auto* levels = LevelSystem::MainLevelManager::Instance; levels && levels->MKnittingSystem)
        dump["knitting"] = Knitting(*levels->MKnittingSystem);
    if (const TutorialManager* tutorial = TutorialManager::Instance)
        dump["tutorialActive"] = tutorial->IsTutorialActive;
    if (const UpgradeManager* upgrades = UpgradeManager::Instance)
    {
        // The fixed counters are assigned as a whole first and the flags for each kind are added
        // afterwards. The other way round, this assignment would throw the flags away.
        dump["upgrades"] = {
            {"RopeMergeCountInLifecycle", upgrades->RopeMergeCountInLifecycle},
            {"ExtraRopeOfferPeriodCheck", upgrades->ExtraRopeOfferPeriodCheck},
            {"TryExstraRopeOfferNextMerge", upgrades->TryExstraRopeOfferNextMerge},
        };
        for (const UpgradeKind kind : AllUpgradeKinds)
            dump["upgrades"][UpgradeManager::Of(kind).FreeAvailableName] = upgrades->IsFreeAvailable(kind);
    }
    // The section draws on two managers, the counter from one and the shown ads from the other's
    // network, so both must exist.
    if (const AdvertisingManager* ads = AdvertisingManager::Instance; ads && MXAdvertisementManager::Instance)
    {
        const TestAdNetwork& network = MXAdvertisementManager::Instance->Network();
        dump["ads"] = {
            {"initialized", ads->IsAdsInitialized},
            {"banner", network.IsBannerShown()},
            {"counter", ads->CounterToShowAutoIntersitial},
            {"interstitials", network.InterstitialsShown()},
            {"rewarded", network.RewardedShown()},
        };
    }
    // All three managers must exist before any value is asked for. GameConfigManager is only
    // tested here; none of the values is read from it directly.
    if (const PrestigeManager* prestige = PrestigeManager::Instance; prestige && CoinManager::Instance &&
                                                                     GameConfigManager::Instance)
    {
        dump["prestige"] = {
            {"earned", CoinManager::Instance->Earned},
            {"spools", prestige->Spools()},
            {"wouldGive", prestige->WouldGive()},
            {"bonus", prestige->Bonus()},
            {"run", Utility::PrefUtility::GetRun()},
        };
    }
    // The haptics count and the opened links come from the platform services and not from a
    // manager, so they need no test for an Instance.
    dump["haptics"] = {{"pulses", Services::HapticsDevice().PulsesPlayed()}};
    dump["links"] = Services::Links().Opened();
    return dump;
}
