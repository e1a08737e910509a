/*
 * Gathers a bot's game into a record by reading the game's managers and saved levels again and
 * again. Begin must come first: it stores the state that later changes are measured from and takes
 * the first sample. Each Sample then compares the game with what the sample before left in the
 * fields, notes what is new, and overwrites those fields, so its comparisons have to come before
 * its updates. The two functions near the end work out summaries from the collected lists and the
 * last sample.
 */
#include "app/BotRecord.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/StateDump.h"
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
#include "upgrades/BonusManager.h"

using Utility::PrefUtility;

namespace
{
// In the order of the `active` array in Sample and of the slots of bonusWasActive; the three must
// change together.
const char* const BonusNames[] = {"double money", "auto tap", "new-colour rope", "double speed", "special rope"};

// Null while there is no level manager or no active rope system; callers check for it.
RopeSystemController* Line()
{
    const auto* levels = LevelSystem::MainLevelManager::Instance;
    return levels != nullptr ? levels->ActiveRopeSystem : nullptr;
}

int UnlockedMaps()
{
    const auto* levels = LevelSystem::MainLevelManager::Instance;
    int unlocked = 0;
    // The null check stands in the loop's condition, so without a level manager the list is not
    // touched and the count is 0.
    for (int map = 0; levels != nullptr && map < static_cast<int>(levels->RopeSystems.size()); ++map)
        unlocked += levels->IsMapUnlocked(map) ? 1 : 0;
    return unlocked;
}

// A member of the prestige object as a number; 0 when it is missing or no number.
double Number(const nlohmann::json& prestige, const char* name)
{
    const auto member = prestige.find(name);
    return member != prestige.end() && member->is_number() ? member->get<double>() : 0.0;
}
} // namespace

std::optional<BotRecord::Prestige> BotRecord::PrestigeOf(const nlohmann::json& dump)
{
    // Both branches give an iterator into `dump`, so one comparison with its end covers a dump
    // that is no object and one without the member.
    const auto prestige = dump.is_object() ? dump.find("prestige") : dump.end();
    if (prestige == dump.end() || !prestige->is_object())
        return std::nullopt;
    return Prestige{Number(*prestige, "earned"), Number(*prestige, "spools"), Number(*prestige, "wouldGive"),
                    Number(*prestige, "bonus")};
}

std::optional<BotRecord::Prestige> BotRecord::ReadPrestige(Engine& engine)
{
    return PrestigeOf(StateDump::Build(engine));
}

void BotRecord::Begin(Engine& gameEngine)
{
    engine = &gameEngine;
    const std::optional<Prestige> prestige = ReadPrestige(gameEngine);
    hasPrestige = prestige.has_value();
    spools = prestige ? prestige->Spools : 0.0;
    // Map and the levels are set before the ring is read and before the first Sample: the ring's
    // colours are filed under Map, and IsReset would compare with the fields' default values
    // otherwise.
    mergeLevelAtBegin = MergeLevel = PrefUtility::GetMergeLevel();
    mapAtBegin = Map = PrefUtility::GetCurrentMap();
    AddLevel = PrefUtility::GetAddLevel();
    unlockedMaps = UnlockedMaps();
    const TestAdNetwork& network = MXAdvertisementManager::Instance->Network();
    rewardedAtBegin = network.RewardedShown();
    interstitialsAtBegin = network.InterstitialsShown();
    // What is on the ring already was reached before the bot: a colour, not a milestone.
    if (const RopeSystemController* line = Line())
    {
        // Entering the names in `reached` first lets ReachColours list the colours while Reach
        // finds them known and adds no milestone.
        for (const int level : line->GetCurrentRopeLevels())
            reached.emplace(RopeLevelMilestone(level, Map), true);
        ReachColours(line->GetCurrentRopeLevels(), 0.0);
    }
    // A popup shown before the bot began is marked as seen, so the first Sample does not count it.
    if (const FactoryPopup* popups = FactoryPopup::Instance)
        lastPopupTime = popups->LastPopupTime;
    Sample(0.0);
}

bool BotRecord::IsReset(int unlocked, const std::optional<Prestige>& prestige) const
{
    // Levels are compared only while the map is the same, so that lower ones on another map are
    // not taken for a re-spool. The fields still hold the last sample's values here, which is why
    // Sample calls this before it updates them.
    const int map = PrefUtility::GetCurrentMap();
    const bool fresher = unlocked < unlockedMaps ||
                         (map == Map && (PrefUtility::GetAddLevel() < AddLevel || PrefUtility::GetMergeLevel() < MergeLevel));
    return fresher || (prestige && prestige->Spools > spools);
}

void BotRecord::ReachColours(const std::vector<int>& reels, double time)
{
    const int special = GameConfigManager::Instance->SpecialRopeLevel();
    for (const int level : reels)
    {
        // The special rope comes and goes with its bonus.
        if (level == special || !roundColours.emplace(Map, level).second)
            continue;
        // The number of resets so far is the round. Colours gets the level again in each round,
        // while Reach lets its milestone through once in the whole game.
        Colours.push_back({static_cast<int>(Resets.size()), Map, level, time});
        Reach(RopeLevelMilestone(level, Map), time);
    }
}

void BotRecord::Reach(const std::string& what, double time)
{
    // The name is the key, so Sample can report a condition at every look and the first time
    // stands.
    if (reached.emplace(what, true).second)
        Milestones.push_back({what, time});
}

void BotRecord::Sample(double time)
{
    RopeSystemController* line = Line();
    // Without a line or a coin manager nothing changes, and Last keeps the sample before.
    if (line == nullptr || CoinManager::Instance == nullptr)
        return;
    Last = {time, CoinManager::Instance->Money, line->MInputReelGroup->IncomePerSecond()};
    // Measured from the last point, not on a fixed grid: with a look every 3 seconds the points
    // fall at 0, 12 and 24.
    const bool point = Points.empty() || time >= Points.back().Time + PointSeconds;
    if (point)
        Points.push_back(Last);

    // The spools are read with the chart's points in a game that keeps them, and at once when
    // the line looks fresh. The dump is the only place that tells of them, and a whole dump at
    // every look would cost more than the look.
    const int unlocked = UnlockedMaps();
    const bool fresh = IsReset(unlocked, std::nullopt);
    const std::optional<Prestige> prestige =
        engine != nullptr && ((hasPrestige && point) || fresh) ? ReadPrestige(*engine) : std::nullopt;
    hasPrestige = hasPrestige || prestige.has_value();
    if (fresh || IsReset(unlocked, prestige))
    {
        // Keeping the new count stops the next reading from finding the same re-spool again. If
        // the count went from 0 to 3, later readings of 3 are no longer more than `spools`.
        if (prestige)
            spools = prestige->Spools;
        Resets.push_back({time, spools});
        Reach(ResetMilestone(Resets.size()), time);
        // Cleared after the reset is added and before ReachColours runs below, so the levels on
        // the ring now are listed under the new round.
        roundColours.clear();
    }
    unlockedMaps = unlocked;
    for (const int minute : CheckMinutes)
    {
        // The first sample at or after the minute is kept, so its own time can be a little later
        // than the minute.
        if (time >= minute * 60.0 && !AtMinute.contains(minute))
            AtMinute[minute] = Last;
    }

    Reels = line->GetCurrentRopeLevels();
    SpecialLevel = GameConfigManager::Instance->SpecialRopeLevel();
    AddLevel = PrefUtility::GetAddLevel();
    MergeLevel = PrefUtility::GetMergeLevel();
    IncomeLevel = PrefUtility::GetIncomeLevel();
    Map = PrefUtility::GetCurrentMap();
    Rolls = line->RollCount();
    RollValue = line->MOutputReelController->CalculateMoney();

    if (Map > 0)
        Reach(MapMilestone(Map), time);
    // Only on the map the bot began on, since the level at the beginning says nothing about
    // another map's.
    if (MergeLevel > mergeLevelAtBegin && Map == mapAtBegin)
        Reach(FirstMerge, time);
    ReachColours(Reels, time);
    for (const int level : AddLevels)
    {
        if (AddLevel >= level)
            Reach(AddLevelMilestone(level), time);
    }
    // One look can pass several marks: from $900 to $12000, both $1k and $10k are reached at the
    // same time.
    for (const MoneyMark& mark : MoneyMarks)
    {
        if (Last.Money >= mark.Amount)
            Reach(MoneyMilestone(mark), time);
    }

    const TestAdNetwork& network = MXAdvertisementManager::Instance->Network();
    RewardedVideos = network.RewardedShown() - rewardedAtBegin;
    Interstitials = network.InterstitialsShown() - interstitialsAtBegin;

    if (const FactoryPopup* popups = FactoryPopup::Instance; popups != nullptr && popups->LastPopupTime != lastPopupTime)
    {
        // Stored even when the popup is already gone; such a popup has no name to count under.
        lastPopupTime = popups->LastPopupTime;
        if (const GameObject* popup = popups->LastPopup.Get())
            ++PopupsShown[popup->GetName()];
    }
    if (const BonusManager* bonuses = BonusManager::Instance)
    {
        const bool active[] = {bonuses->IsMoney2xActive, bonuses->IsAutoClickActive, bonuses->IsAddNewColorRopeActive,
                               bonuses->IsSpeedUpActive, bonuses->IsAddSpecialRopeActive};
        for (std::size_t slot = 0; slot < bonusWasActive.size(); ++slot)
        {
            // Counts the change from off to on, so a bonus that stays active over many looks
            // counts once.
            if (active[slot] && !bonusWasActive[slot])
                ++BonusesRun[BonusNames[slot]];
            bonusWasActive[slot] = active[slot];
        }
    }
}

BotRecord::Stretch BotRecord::LongestWithNothingNew() const
{
    // The new things in the order of their times: the resets among the colours of their rounds.
    std::vector<std::pair<double, std::string>> news;
    // Colours repeats a level in each round; this set keeps only its first time in the game.
    std::set<std::pair<int, int>> ever;
    for (const Colour& colour : Colours)
    {
        if (ever.emplace(colour.Map, colour.Level).second)
            news.emplace_back(colour.Time, RopeLevelMilestone(colour.Level, colour.Map));
    }
    for (std::size_t reset = 0; reset < Resets.size(); ++reset)
        news.emplace_back(Resets[reset].Time, ResetMilestone(reset + 1));
    // Stable, so at equal times a colour stays ahead of a re-spool, as they were added.
    std::stable_sort(news.begin(), news.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    Stretch longest{0.0, 0.0, "the start", "the end"};
    Stretch stretch = longest;
    for (const auto& [time, what] : news)
    {
        stretch.To = time;
        stretch.Before = what;
        // Strictly longer, so the earliest of equal stretches is kept. With news at 0, 40 and 300
        // and the last sample at 500, the stretches are 40, 260 and 200, and the result runs from
        // 40 to 300.
        if (stretch.To - stretch.From > longest.To - longest.From)
            longest = stretch;
        stretch = {time, time, what, "the end"};
    }
    // The stretch after the last news counts too; with no news at all it is the whole game.
    stretch.To = std::max(stretch.From, Last.Time);
    stretch.Before = "the end";
    return stretch.To - stretch.From > longest.To - longest.From ? stretch : longest;
}

std::optional<double> BotRecord::LastHourToFirstHourIncome() const
{
    constexpr double Hour = 3600.0;
    double first = 0.0;
    double last = 0.0;
    // A point may count for both hours. In a game of at most one hour each point does, so the
    // result is 1 if anything was earned.
    const auto look = [&](const Point& point) {
        if (point.Time <= Hour)
            first = std::max(first, point.IncomePerSecond);
        if (point.Time >= Last.Time - Hour)
            last = std::max(last, point.IncomePerSecond);
    };
    std::for_each(Points.begin(), Points.end(), look);
    // The last sample may not be among the points, and it can hold the highest income.
    look(Last);
    if (first <= 0.0)
        return std::nullopt;
    return last / first;
}

void BotRecord::Claimed(const std::string& kind)
{
    // A kind's first claim creates its entry at 0 before adding one.
    ++PopupsClaimed[kind];
}
