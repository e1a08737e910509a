#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Runs the built game binary headless with a script, in a data directory of its own, and
// collects what it printed: the script-level tests' view of the game, exactly as QA's.
class Game;

class GameProcess
{
public:
    struct Result
    {
        int ExitCode = -1;
        std::string Out;
        std::string Err;
        // Every "STATE {...}" line of the output, parsed.
        std::vector<nlohmann::json> Dumps;
    };

    // A fresh, empty data directory named after the running test.
    GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess();

    const std::string& DataDir() const { return dataDir; }
    // The game in this process instead, on DataDir(), with no devices; nothing, with
    // `problem` set, when it is refused.
    std::unique_ptr<Game> OpenHere(bool headless, std::string& problem) const;
    // Words put before the game's command (another user's `setpriv`, say).
    std::vector<std::string> Launcher;
    // Off: the game opens its window (give it a video driver through the Launcher).
    bool Headless = true;
    // From now on, runs the build's game with `setupJson` as the set-up file beside it (both
    // in a directory of this object's own).
    void UseSetUp(const std::string& setupJson);
    // Runs the game on `script` in DataDir(), or in `otherDataDir` when one is given (or on
    // the script that a "--script" among `extraArguments` names; with an empty `script`, on
    // none).
    Result Run(const std::string& script, const std::vector<std::string>& extraArguments = {},
               const std::string& otherDataDir = {}) const;

    // Runs the game headless on a script it reads from a pipe: first `script`, which ends with
    // a `dump` (its output tells that the game has run it); then, while the game waits for
    // more and so holds its data directory, `meanwhile`; then `rest`, to the script's end.
    Result RunHolding(const std::string& script, const std::function<void()>& meanwhile,
                      const std::string& rest) const;
    // Runs the game on a script it reads from a pipe, with Headless, the Launcher and
    // `extraArguments` as Run has them: first `script`, which holds a `dump` (its output tells
    // that the game has run the script to there); then `meanwhile`, handed the game's process
    // id (to signal it), while the game runs the rest of `script` or waits for more; then the
    // game's end is awaited, the pipe still open (the script's end does not end the game).
    // ExitCode is -1 when a signal ended the game.
    Result RunSignalled(const std::string& script, const std::function<void(pid_t)>& meanwhile,
                        const std::vector<std::string>& extraArguments = {}) const;

    // Runs the game as another user from now on (root writes anywhere, so a directory or a
    // file that is read only means nothing to it); nothing to do when not root. False when
    // that user cannot run the build from where it is.
    bool RunAsAnotherUser();
    // The numeric id of the user that RunAsAnotherUser runs the game as.
    static constexpr int OtherUser = 65534;

    // Every name in the data directory with what it holds (its bytes; a link: where it
    // leads), its inode and its modification time: two are equal when nothing was written,
    // replaced, added or removed there.
    std::map<std::string, std::string> Snapshot() const;

    // Starts the game on `script` with `extraArguments` and kills it (SIGKILL, as a phone
    // that dies would) after `milliseconds` of wall time, if it still runs then.
    void RunKilledAfter(const std::string& script, const std::vector<std::string>& extraArguments,
                        int milliseconds) const;
    // Starts the game on `script` with `extraArguments` and kills it (SIGKILL) as soon as it
    // has printed its `lines`-th line on standard output (a script's `dump` prints one): the
    // kill follows the game's own progress, not the machine's speed. False when the game
    // ended before printing that many.
    bool RunKilledAfterLines(const std::string& script, const std::vector<std::string>& extraArguments,
                             int lines) const;

    // Writes one stored value into the game's preference database, as an earlier run would
    // have (run the game once first: it makes the database).
    void StoreReal(const std::string& key, double value) const;
    void StoreInt(const std::string& key, int value) const;
    // The whole number stored under `key` in the game's preference database, as the last run
    // left it; nothing when none is (or the database cannot be read).
    std::optional<int> StoredInt(const std::string& key) const;
    // The analytics written so far, by event name, in order; the ad-revenue pair that every ad
    // impression brings is left out unless asked for.
    std::vector<std::string> AnalyticsEvents(bool withAdRevenue = false) const;

    // The whole text of a file; empty when it cannot be read.
    static std::string ReadText(const std::string& path);

private:
    // Starts `words` (the program first, found on the PATH) and feeds it `script`, then
    // `meanwhile` once it has printed its first dump, then `rest` and the pipe's end, as
    // RunHolding describes; with no `rest`, the pipe is closed once the game has ended.
    Result RunOnPipe(std::vector<std::string> words, const std::string& script,
                     const std::function<void(pid_t)>& meanwhile, const std::optional<std::string>& rest) const;
    // The command line of a run that is to be killed, its script written to KillScriptPath().
    std::vector<std::string> KillableRun(const std::string& script, const std::vector<std::string>& extraArguments) const;
    std::string KillScriptPath() const;
    // Where UseSetUp puts the game and its set-up file.
    std::string SetUpDirectory() const;

    std::string dataDir;
    // The game's executable: the build's own, or its link beside a test's set-up file.
    std::string binary = ROPELINE_BINARY;
};
