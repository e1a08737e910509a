#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class Engine;

// What a bot's game did, as a designer wants to read it: the moments of progress
// (milestones), money and income over time, the ads and offers, and the final state. The bot
// calls Sample after each look at the screen; everything is read from the game, never
// changed.
class BotRecord
{
public:
    struct Milestone
    {
        std::string What;
        // Game seconds since the bot began.
        double Time = 0.0;
    };
    // The first time a rope level shows on a map's ring in a round of the game (the play
    // before the first re-spool is round 0, each re-spool starts the next).
    struct Colour
    {
        int Round = 0;
        int Map = 0;
        // Counted from 0.
        int Level = 0;
        double Time = 0.0;
    };
    // A re-spool: the game went back to a fresh first map, with the golden spools held after it.
    struct Reset
    {
        double Time = 0.0;
        double Spools = 0.0;
    };
    // The dump's `prestige` member: the spools earned in all, held now, that a re-spool would
    // give now, and the lasting bonus they make.
    struct Prestige
    {
        double Earned = 0.0;
        double Spools = 0.0;
        double WouldGive = 0.0;
        double Bonus = 0.0;
    };
    // The longest stretch of game time in which nothing new happened: no re-spool, no map and no
    // rope level on a map reached for the first time in the game. It runs from the event named
    // After (or the start) to the one named Before (or the end).
    struct Stretch
    {
        double From = 0.0;
        double To = 0.0;
        std::string After;
        std::string Before;
    };
    struct Point
    {
        double Time = 0.0;
        double Money = 0.0;
        double IncomePerSecond = 0.0;
    };
    // The minutes at which the report gives the money and the income.
    static constexpr std::array<int, 5> CheckMinutes = {1, 5, 10, 30, 60};
    // Seconds between two points of the chart.
    static constexpr double PointSeconds = 10.0;
    // The add-rope levels and amounts of money that are milestones.
    struct MoneyMark
    {
        double Amount;
        const char* Name;
    };
    static constexpr std::array<int, 3> AddLevels = {5, 10, 20};
    static constexpr std::array<MoneyMark, 4> MoneyMarks = {{{1e3, "$1k"}, {1e4, "$10k"}, {1e5, "$100k"}, {1e6, "$1m"}}};
    // The milestones' names.
    static constexpr const char* FirstMerge = "first merge";
    static std::string AddLevelMilestone(int level) { return "add-rope level " + std::to_string(level); }
    static std::string MoneyMilestone(const MoneyMark& mark) { return std::string("money ") + mark.Name; }
    // `level` counted from 0, named as the screen counts, from 1.
    // On map 0 "level 2 rope", on later maps "map 1 level 2 rope".
    static std::string RopeLevelMilestone(int level, int map = 0)
    {
        return (map > 0 ? MapMilestone(map) + " " : std::string()) + "level " + std::to_string(level + 1) + " rope";
    }
    // The first time a later map is played.
    static std::string MapMilestone(int map) { return "map " + std::to_string(map); }
    // The `reset`th re-spool, counted from 1.
    static std::string ResetMilestone(std::size_t reset) { return "re-spool " + std::to_string(reset); }

    // What `dump` (a StateDump) says of the golden spools, or nothing when it has no `prestige`
    // member (a game without re-spools) or one that is not an object of numbers.
    static std::optional<Prestige> PrestigeOf(const nlohmann::json& dump);
    // The same of the running game, through a whole dump: too dear for every look.
    static std::optional<Prestige> ReadPrestige(Engine& engine);

    // The state of the game when the bot begins; later changes count from it. The levels on the
    // ring then are its first colours, at 0:00.
    void Begin(Engine& engine);
    // Reads the game at `time` game seconds since the bot began.
    void Sample(double time);
    // The bot took what the newest popup of `kind` offered.
    void Claimed(const std::string& kind);
    void Tapped(int taps) { Taps += taps; }
    void Sold() { ++Sales; }

    // Over the game up to the last sample; an empty stretch when nothing was sampled.
    Stretch LongestWithNothingNew() const;
    // The highest income per second in the last hour over the highest in the first (the hours
    // overlap in a game shorter than two); nothing when the first hour earned nothing.
    std::optional<double> LastHourToFirstHourIncome() const;

    std::vector<Milestone> Milestones;
    // In the order reached; each round's again.
    std::vector<Colour> Colours;
    std::vector<Reset> Resets;
    std::vector<Point> Points;
    // Money and income at each of CheckMinutes the game reached.
    std::map<int, Point> AtMinute;
    int RewardedVideos = 0;
    int Interstitials = 0;
    // By popup kind.
    std::map<std::string, int> PopupsShown;
    std::map<std::string, int> PopupsClaimed;
    // By bonus name.
    std::map<std::string, int> BonusesRun;
    int Taps = 0;
    int Sales = 0;
    // The last sample.
    Point Last;
    // The ring's rope levels, counted from 0; the special rope's level is SpecialLevel.
    std::vector<int> Reels;
    int SpecialLevel = -1;
    int AddLevel = 0;
    int MergeLevel = 0;
    int IncomeLevel = 0;
    // The map being played.
    int Map = 0;
    int Rolls = 0;
    double RollValue = 0.0;

private:
    void Reach(const std::string& what, double time);
    // A fresh first map where the last sample had more: fewer maps unlocked, or fewer ropes
    // bought or merges on the map played; or more spools held.
    bool IsReset(int unlockedMaps, const std::optional<Prestige>& prestige) const;
    void ReachColours(const std::vector<int>& reels, double time);

    Engine* engine = nullptr;
    // Whether the game keeps golden spools: its dump had the member, at Begin or at a reset.
    bool hasPrestige = false;
    int mergeLevelAtBegin = 0;
    int mapAtBegin = 0;
    int rewardedAtBegin = 0;
    int interstitialsAtBegin = 0;
    int unlockedMaps = 1;
    double spools = 0.0;
    // The rope levels of each map seen in this round, as (map, level).
    std::set<std::pair<int, int>> roundColours;
    float lastPopupTime = 0.0f;
    std::array<bool, 5> bonusWasActive{};
    std::map<std::string, bool, std::less<>> reached;
};
