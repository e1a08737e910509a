#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>

class BotRecord;
class FrameDriver;

// A player that plays by itself, through the same actions as a script: taps on the play area
// and presses of the widgets a player can see and reach. It looks at the screen (the money,
// the buttons' states, the newest popup) and never calls game code to act. Its seed drives
// every random choice, so the same seed and tuning play the same game.
class Bot
{
public:
    enum class eChoice
    {
        // The cheapest upgrade it can pay for.
        CHEAPEST,
        // The dearest it can pay for: the one that moves the game furthest.
        BEST,
        // Either, at random, at each purchase.
        EITHER,
    };
    // How a kind of player plays.
    struct Profile
    {
        std::string_view Name;
        // Game seconds between two looks at the screen.
        double LookSeconds = 1.0;
        // Taps at every look.
        int TapsPerLook = 0;
        // Bursts of taps: on average this many seconds apart (0: none), of BurstTaps taps.
        double BurstSeconds = 0.0;
        int BurstTaps = 0;
        // The chance of taking an offer, a free variant, a bonus or a five-times sale (each
        // decided once, when it appears); what is not taken is closed or left alone.
        double TakeChance = 0.0;
        eChoice Choice = eChoice::CHEAPEST;
    };
    // Every bot saves for the next map, buying no upgrade, once its income would earn what the
    // money still lacks of the unlock price in this many game seconds.
    static constexpr double SaveSeconds = 600.0;
    // Game seconds between two looks at what a re-spool would give, when the game has one.
    static constexpr double RespoolLookSeconds = 60.0;

    // Whether a re-spool is worth it: one that gives the first spool, or at least doubles
    // the spools held.
    static bool Respools(double spoolsHeld, double wouldGive);

    // The bots by name: idle, casual, greedy.
    static const Profile* Find(std::string_view name);

    Bot(FrameDriver& driver, const Profile& profile, std::uint32_t seed, BotRecord& record);

    // Plays `seconds` of game time, recording as it goes.
    void Play(double seconds);

private:
    // One look at the screen and what the bot does about it; the game seconds it took.
    void Look();
    // The re-spool the bot asked for is confirmed, never closed (the idle bot closes every
    // other popup); the bot waits a moment for its button.
    bool ConfirmRespool();
    // A popup is open: it is taken or closed, or the bot waits for its close button.
    bool AnswerPopup();
    bool TakeBonus();
    // Opens the map panel to unlock or to go, when there is something to do there.
    bool UseMaps();
    // What the next map takes (its unlock and its first rope) while the bot saves for it;
    // nothing when it does not.
    std::optional<double> Saving() const;
    // What going to `map` takes: its unlock and its first rope.
    static double UnlockWithFirstRope(int map);
    // Starts a re-spool through the map panel's row when it is worth it; its confirmation is
    // pressed by AnswerPopup. Nothing at all in a game without the row.
    bool Respool();
    bool BuyUpgrade();
    bool Sell();
    void TapBurst();
    // Whether to take what `name` offers, decided once while it stays shown.
    bool Takes(const std::string& name);
    bool CanPress(const std::string& name) const;
    bool Press(const std::string& name);
    double Random();

    FrameDriver& driver;
    const Profile& profile;
    BotRecord& record;
    std::mt19937 random;
    // Decisions about what is shown now, by widget (popups by their creation time).
    std::map<std::string, bool> decisions;
    float decidedPopup = -1.0f;
    bool takesPopup = false;
    bool triedPopup = false;
    // Since when the bot waits for the re-spool's confirmation (negative: it does not).
    double respoolPressed = -1.0;
    double nextRespoolLook = 0.0;
    double nextBurst = 0.0;
    double played = 0.0;
};
