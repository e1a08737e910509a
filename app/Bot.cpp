#include "app/Bot.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "app/BotRecord.h"
#include "app/FrameDriver.h"
#include "app/Game.h"
#include "app/WidgetPresser.h"
#include "economy/CoinManager.h"
#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "engine/core/GameObject.h"
#include "flow/MainLevelManager.h"
#include "production/InputReelGroup.h"
#include "production/OutputReelController.h"
#include "production/RopeSystemController.h"
#include "publisher/MXAdvertisementManager.h"
#include "ui/FactoryPopup.h"
#include "ui/MenuGame.h"
#include "ui/UIUpgradeItem.h"

using Utility::PrefUtility;

namespace
{
constexpr std::array<Bot::Profile, 3> Profiles = {{
    // Never taps, takes nothing, buys the cheapest.
    {"idle", 1.0, 0, 0.0, 0, 0.0, Bot::eChoice::CHEAPEST},
    // A burst of a dozen taps three times a minute, takes half of what is offered.
    {"casual", 0.5, 0, 20.0, 12, 0.5, Bot::eChoice::EITHER},
    // Four taps a second, takes everything, buys the dearest it can.
    {"greedy", 0.5, 2, 0.0, 0, 1.0, Bot::eChoice::BEST},
}};

// The left column's bonus buttons, then the five-times sale.
constexpr std::array<const char*, 6> OfferButtons = {"OnClick_2X",      "OnClick_AutoClick",   "OnClick_AddNewColorRope",
                                                     "OnClick_SpeedUp", "OnClick_SpecialRope", "OnClick_Sell5X"};
// The upgrade buttons in the menu's order, as scripts name them.
constexpr std::array<const char*, 3> UpgradeButtons = {"add", "merge", "income"};
// A sale is worth making once the rolls are worth this share of the money.
constexpr double SellShare = 0.2;
// The prestige screens: the map panel's row, shown when a re-spool would give a spool, and the
// button of its popup that confirms.
const std::string RespoolRow = "OnClick_Prestige";
const std::string RespoolConfirm = "OnClick_PrestigeConfirm";
// A confirmation that does not come within this many game seconds is given up.
constexpr double RespoolWaitSeconds = 10.0;

// The price of the next step of each upgrade, in the menu's order.
std::array<double, 3> UpgradePrices()
{
    const GameConfigManager& config = *GameConfigManager::Instance;
    return {config.GetAddRopePrice(PrefUtility::GetAddLevel()), config.GetMergePrice(PrefUtility::GetMergeLevel()),
            config.GetIncomePrice(PrefUtility::GetIncomeLevel())};
}
} // namespace

const Bot::Profile* Bot::Find(std::string_view name)
{
    for (const Profile& profile : Profiles)
    {
        if (profile.Name == name)
            return &profile;
    }
    return nullptr;
}

Bot::Bot(FrameDriver& driver, const Profile& profile, std::uint32_t seed, BotRecord& record)
    : driver(driver), profile(profile), record(record), random(seed)
{
}

double Bot::Random()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(random);
}

bool Bot::Respools(double spoolsHeld, double wouldGive)
{
    return wouldGive >= 1.0 && wouldGive >= spoolsHeld;
}

void Bot::Play(double seconds)
{
    const Clock& clock = driver.GetGame().GetEngine().GetClock();
    record.Begin(driver.GetGame().GetEngine());
    nextBurst = profile.BurstSeconds * Random();
    while (played < seconds && driver.IsRunning())
    {
        record.Sample(played);
        const double before = clock.GameTime();
        Look();
        const double acted = clock.GameTime() - before;
        // A person's looks are not evenly spaced: each wait is within a fifth of the profile's.
        // While the time scale is 0 the wait counts real time, so a pause cannot hold the bot.
        const double look = profile.LookSeconds * (0.8 + 0.4 * Random());
        const double wait = std::min(look, seconds - played) - acted;
        if (wait > 0.0)
            driver.RunSeconds(wait);
        played += acted + std::max(wait, 0.0);
    }
    record.Sample(played);
}

void Bot::Look()
{
    const TestAdNetwork& network = MXAdvertisementManager::Instance->Network();
    // A full-screen ad covers everything until it ends.
    if (network.IsShowingRewarded() || network.IsShowingInterstitial())
        return;
    if (ConfirmRespool() || AnswerPopup())
        return;
    if (profile.TapsPerLook > 0)
    {
        driver.Tap(profile.TapsPerLook);
        record.Tapped(profile.TapsPerLook);
    }
    TapBurst();
    if (!Respool() && !TakeBonus() && !UseMaps() && !BuyUpgrade())
        Sell();
}

bool Bot::AnswerPopup()
{
    const FactoryPopup* popups = FactoryPopup::Instance;
    const std::vector<GameObject*> open = popups != nullptr ? popups->OpenPopups() : std::vector<GameObject*>();
    if (open.empty())
        return false;
    const std::string kind = open.back()->GetName();
    if (popups->LastPopupTime != decidedPopup)
    {
        // The rate-us prompt is no offer: every bot closes it.
        decidedPopup = popups->LastPopupTime;
        takesPopup = kind != "PopupRateUs" && Random() < profile.TakeChance;
        triedPopup = false;
    }
    if (takesPopup && !triedPopup && CanPress("OnClick_Claim"))
    {
        // If no video comes, the popup stays and is closed (or collected) at a later look.
        triedPopup = true;
        Press("OnClick_Claim");
        record.Claimed(kind);
        return true;
    }
    for (const char* close : {"OnClick_Collect", "OnClick_Close"})
    {
        if (Press(close))
            return true;
    }
    // Its close button shows only after a delay.
    return true;
}

void Bot::TapBurst()
{
    if (profile.BurstSeconds <= 0.0 || played < nextBurst)
        return;
    driver.Tap(profile.BurstTaps);
    record.Tapped(profile.BurstTaps);
    nextBurst = played + profile.BurstSeconds * (0.5 + Random());
}

bool Bot::Takes(const std::string& name)
{
    const auto [decision, isNew] = decisions.try_emplace(name, false);
    if (isNew)
        decision->second = Random() < profile.TakeChance;
    return decision->second;
}

bool Bot::TakeBonus()
{
    // What is offered now; a decision lasts while its offer stays shown.
    std::set<std::string> shown;
    for (const char* button : OfferButtons)
    {
        if (CanPress(button))
            shown.insert(button);
    }
    const UI::MenuGame& menu = *UI::MenuGame::Instance;
    for (std::size_t i = 0; i < UpgradeButtons.size(); ++i)
    {
        const UIUpgradeItem& item = *menu.UpgradeButtons[i];
        if (item.Status == UIUpgradeItem::eStatus::LOCKED_AD_ENABLED && item.IsAdsBadgeShown())
            shown.insert(UpgradeButtons[i]);
    }
    std::erase_if(decisions, [&shown](const auto& entry) { return !shown.contains(entry.first); });
    for (const std::string& name : shown)
    {
        if (Takes(name))
            return Press(name);
    }
    return false;
}

bool Bot::Respool()
{
    // The row is a name a press can be aimed at only in a game that has re-spools.
    if (played < nextRespoolLook || !WidgetPresser(driver).Knows(RespoolRow))
        return false;
    nextRespoolLook = played + RespoolLookSeconds;
    const std::optional<BotRecord::Prestige> prestige = BotRecord::ReadPrestige(driver.GetGame().GetEngine());
    if (!prestige || !Respools(prestige->Spools, prestige->WouldGive) || !CanPress("BtnNewMap"))
        return false;
    Press("BtnNewMap");
    if (Press(RespoolRow))
    {
        // The confirmation is there at once, or at a later look.
        respoolPressed = played;
        ConfirmRespool();
    }
    else if (CanPress("OnClick_MapsExit"))
        Press("OnClick_MapsExit");
    return true;
}

bool Bot::ConfirmRespool()
{
    if (respoolPressed < 0.0)
        return false;
    const bool confirms = CanPress(RespoolConfirm);
    // Its popup may still be on its way in; what does not come is given up.
    if (!confirms && played - respoolPressed < RespoolWaitSeconds)
        return true;
    respoolPressed = -1.0;
    if (confirms)
        Press(RespoolConfirm);
    // Whatever stays open is closed again.
    if (CanPress("OnClick_MapsExit"))
        Press("OnClick_MapsExit");
    return confirms;
}

double Bot::UnlockWithFirstRope(int map)
{
    const GameConfigManager& config = *GameConfigManager::Instance;
    return config.MapUnlockPrice(map) +
           config.GetPrice(UpgradeKind::AddRope, Utility::PrefUtility::GetLevel(UpgradeKind::AddRope, map), map);
}

std::optional<double> Bot::Saving() const
{
    const auto& levels = *LevelSystem::MainLevelManager::Instance;
    const RopeSystemController* line = levels.ActiveRopeSystem;
    for (int map = 0; line != nullptr && map < static_cast<int>(levels.RopeSystems.size()); ++map)
    {
        if (!levels.IsNextMapToUnlock(map))
            continue;
        const double price = UnlockWithFirstRope(map);
        const double lacking = price - CoinManager::Instance->Money;
        if (lacking <= line->MInputReelGroup->IncomePerSecond() * SaveSeconds)
            return price;
    }
    return std::nullopt;
}

bool Bot::UseMaps()
{
    if (!CanPress("BtnNewMap"))
        return false;
    const auto& levels = *LevelSystem::MainLevelManager::Instance;
    const int maps = static_cast<int>(levels.RopeSystems.size());
    // What the panel would offer: an unlock the money pays for, or a newer map to go to.
    int unlock = -1;
    int newest = levels.CurrentMap();
    for (int map = 0; map < maps; ++map)
    {
        // With the first rope there paid for too: a new line with no reel earns nothing.
        if (levels.IsMapUnlockable(map) && CoinManager::Instance->Money >= UnlockWithFirstRope(map))
            unlock = map;
        if (levels.IsMapUnlocked(map))
            newest = std::max(newest, map);
    }
    if (unlock < 0 && newest == levels.CurrentMap())
        return false;
    Press("BtnNewMap");
    const std::string index = std::to_string(unlock >= 0 ? unlock : newest);
    if (unlock >= 0)
        Press("OnClick_MapUnlock:" + index);
    Press("OnClick_MapGo:" + index);
    // Whatever stays open is closed again.
    if (CanPress("OnClick_MapsExit"))
        Press("OnClick_MapsExit");
    return true;
}

bool Bot::BuyUpgrade()
{
    if (Saving())
        return false;
    const UI::MenuGame& menu = *UI::MenuGame::Instance;
    const std::array<double, 3> prices = UpgradePrices();
    const bool cheapest = profile.Choice == eChoice::CHEAPEST || (profile.Choice == eChoice::EITHER && Random() < 0.5);
    int chosen = -1;
    for (int i = 0; i < static_cast<int>(UpgradeButtons.size()); ++i)
    {
        if (menu.UpgradeButtons[static_cast<std::size_t>(i)]->Status != UIUpgradeItem::eStatus::READY)
            continue;
        const double price = prices[static_cast<std::size_t>(i)];
        const double best = chosen < 0 ? price : prices[static_cast<std::size_t>(chosen)];
        if (chosen < 0 || (cheapest ? price < best : price > best))
            chosen = i;
    }
    return chosen >= 0 && Press(UpgradeButtons[static_cast<std::size_t>(chosen)]);
}

bool Bot::Sell()
{
    const RopeSystemController* line = LevelSystem::MainLevelManager::Instance->ActiveRopeSystem;
    if (line == nullptr || !CanPress("OnClick_Sell"))
        return false;
    const double value = line->MOutputReelController->CalculateMoney();
    const double money = CoinManager::Instance->Money;
    // Worth it once the rolls are a good share of the money, or when they make up what the
    // cheapest upgrade (or the unlock saved for) still lacks.
    const std::optional<double> saving = Saving();
    double next = saving.value_or(std::numeric_limits<double>::infinity());
    const UI::MenuGame& menu = *UI::MenuGame::Instance;
    const std::array<double, 3> prices = UpgradePrices();
    for (std::size_t i = 0; i < prices.size() && !saving; ++i)
    {
        if (menu.UpgradeButtons[i]->Status != UIUpgradeItem::eStatus::MAX)
            next = std::min(next, prices[i]);
    }
    const bool worth = value > 1.0 && (value >= SellShare * money || (money < next && money + value >= next));
    if (!worth || !Press("OnClick_Sell"))
        return false;
    record.Sold();
    return true;
}

bool Bot::CanPress(const std::string& name) const
{
    WidgetPresser presser(driver);
    const Button* button = presser.Find(name);
    return button != nullptr && presser.IsPressable(*button);
}

bool Bot::Press(const std::string& name)
{
    return WidgetPresser(driver).Press(name);
}
