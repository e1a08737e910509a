#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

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
    static std::string RopeLevelMilestone(int level) { return "level " + std::to_string(level + 1) + " rope"; }
    // The first time a later map is played.
    static std::string MapMilestone(int map) { return "map " + std::to_string(map); }

    // The state of the game when the bot begins; later changes count from it.
    void Begin();
    // Reads the game at `time` game seconds since the bot began.
    void Sample(double time);
    // The bot took what the newest popup of `kind` offered.
    void Claimed(const std::string& kind);
    void Tapped(int taps) { Taps += taps; }
    void Sold() { ++Sales; }

    std::vector<Milestone> Milestones;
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

    int mergeLevelAtBegin = 0;
    int mapAtBegin = 0;
    int rewardedAtBegin = 0;
    int interstitialsAtBegin = 0;
    int highestLevel = -1;
    float lastPopupTime = 0.0f;
    std::array<bool, 5> bonusWasActive{};
    std::map<std::string, bool, std::less<>> reached;
};
