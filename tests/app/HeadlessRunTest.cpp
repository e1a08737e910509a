/*
 * Launches the game as a process of its own, feeds it a text script and judges it from outside: by
 * exit code, standard output, standard error, the JSON state of each `dump`, and the files it
 * leaves. A GameProcess keeps one data directory, so several runs on one object are several
 * launches by the same player. What a test stores or writes there between runs plays the part of
 * an earlier launch, and must be in place before the run that should read it. ASSERT is used where
 * later lines index into the dumps or make no sense after a failure, and EXPECT elsewhere.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/ScriptReader.h"
#include "engine/platform/Log.h"
#include "support/GameProcess.h"

// The same data directory is used twice: the first launch finds it empty and must show the
// defaults, the second must read back what the first and the test left there.
TEST(HeadlessRunTest, AFirstRunStartsFreshAndASecondRunRemembers)
{
    const GameProcess game;
    const auto first = game.Run("frames 3\ndump\n");
    ASSERT_EQ(first.ExitCode, 0) << first.Err;
    ASSERT_EQ(first.Dumps.size(), 1u);
    const auto& dump = first.Dumps[0];
    EXPECT_EQ(dump["money"], 15.0);
    EXPECT_EQ(dump["firstGame"], true);
    EXPECT_EQ(dump["state"], "GAME");
    EXPECT_EQ(dump["initialized"], true);
    EXPECT_EQ(dump["prefs"].size(), 13u);
    EXPECT_EQ(dump["prefs"]["PREF_IS_FIRST_PLAY"], 0);
    EXPECT_EQ(dump["line"]["speedMultiplier"], 0.0);
    // With nothing fetched and nothing cached, the log names the built-in defaults. The remote
    // tests below look for the same `name:value` form to tell a default from a fetched value.
    for (const char* line : {"Gameconfig initialized", "IntersitialFirstShow:60", "IntersitialPeriod:60",
                             "PopUpTimeFirst:90", "PopupPeriod:60"})
        EXPECT_NE(first.Err.find(line), std::string::npos) << line;

    // 42.5 differs from the 15 of a fresh start, so a second launch that ignored the store could
    // not pass by chance.
    game.StoreReal("PREF_MONEY", 42.5);
    const auto second = game.Run("frames 3\ndump\n");
    ASSERT_EQ(second.Dumps.size(), 1u);
    EXPECT_EQ(second.Dumps[0]["firstGame"], false);
    EXPECT_EQ(second.Dumps[0]["money"], 42.5);
}

// One script mixes good lines with bad ones. Bad lines are reported under their number in the
// script, comments counted, and neither take game time nor change the exit code.
TEST(HeadlessRunTest, ScriptsRunInOrderSkipBadLinesAndStopAtQuit)
{
    const GameProcess game;
    const auto run =
        game.Run("# comment\ndump\nwait 1.5\nbogus 1\nframes x\ntap 2\nkey F1\ndump # after\nwait 0\nquit\ndump\n");
    ASSERT_EQ(run.ExitCode, 0);
    ASSERT_EQ(run.Dumps.size(), 2u) << "nothing runs after quit";
    EXPECT_EQ(run.Dumps[0]["time"], 0.0);
    // Each tap takes two frames of 1/60 s, so `tap 2` adds 4/60 s to the 1.5 s wait, about 1.5667
    // s in all. Time spent on any refused line would show here.
    EXPECT_NEAR(run.Dumps[1]["time"].get<double>(), 1.5 + 4.0 / 60.0, 1e-4) << "the wait and the two taps";
    EXPECT_NE(run.Err.find("Script line 4: unknown command 'bogus'"), std::string::npos);
    EXPECT_NE(run.Err.find("Script line 5: 'frames' takes a whole number"), std::string::npos);
    EXPECT_NE(run.Err.find("Script line 7: 'key' presses F1, Escape or Space, in the window only"), std::string::npos);
    EXPECT_EQ(run.Err.find("Script line 9"), std::string::npos) << "a wait of nothing is a wait";

    // Lines that would run without end, or flood the log, cost an error line each.
    const std::string huge(60000, 'w');
    // 1e308 is a finite double and 2147483647 fits a 32-bit int, so it takes a limit on the range
    // to refuse them, not only a failed parse. The 60000-byte word is below the 65536-byte cap on
    // a line, so it is read whole and reported as an unknown command rather than ending the
    // script.
    const auto hostile = game.Run("wait 1e308\nwait 604801\nframes 2147483647\ntap 36288001\n" + huge + " 1\ndump\n");
    ASSERT_EQ(hostile.ExitCode, 0);
    ASSERT_EQ(hostile.Dumps.size(), 1u) << "the run goes on to the end";
    EXPECT_EQ(hostile.Dumps[0]["time"], 0.0) << "nothing of them ran";
    for (const char* line : {"Script line 1: 'wait' takes", "Script line 2: 'wait' takes", "Script line 3: 'frames' takes",
                             "Script line 4: 'tap' takes", "Script line 5: unknown command 'www"})
        EXPECT_NE(hostile.Err.find(line), std::string::npos) << line;
    // The fifth line alone is 60000 bytes, so quoting it in full would go three times over this
    // bound.
    EXPECT_LT(hostile.Err.size(), 20000u) << "the long line is quoted in part";

    // On Linux a directory can be opened for reading and fails only at the read itself, so a check
    // of the open alone would not catch this.
    const auto directory = game.Run("", {"--script", game.DataDir()});
    EXPECT_NE(directory.ExitCode, 0) << "a directory is no script";
    EXPECT_NE(directory.Err.find("cannot be read"), std::string::npos);
}

// Checks the cap from both sides, then with input that never ends. A line past the cap ends the
// run with code 2, unlike an unknown command, which is skipped with code 0.
TEST(HeadlessRunTest, AScriptLineLongerThan64KiBStopsTheScriptWithOneErrorLineAndExitCode2)
{
    GameProcess game;
    // MaxLineBytes counts the text without its line break: this many bytes plus "\n" must still be
    // read as a line, and one more `w` must not.
    const std::string longest(ScriptReader::MaxLineBytes, 'w');
    const auto atTheCap = game.Run("dump\n" + longest + "\ndump\n");
    EXPECT_EQ(atTheCap.ExitCode, 0) << "a line of the cap is read: " << atTheCap.Err.substr(0, 300);
    EXPECT_EQ(atTheCap.Dumps.size(), 2u);
    EXPECT_NE(atTheCap.Err.find("Script line 2: unknown command 'www"), std::string::npos);

    const auto past = game.Run("dump\n" + longest + "w\ndump\n");
    EXPECT_EQ(past.ExitCode, 2);
    EXPECT_EQ(past.Dumps.size(), 1u) << "the script stops at the long line";
    EXPECT_NE(past.Err.find("Script line 2 is longer than 65536 bytes; the script stops there"), std::string::npos)
        << past.Err.substr(0, 300);

    // One endless line, from a device, from standard input, and from a FIFO whose writer goes
    // on for as long as the game reads.
    const std::string fifo = game.DataDir() + "-fifo";
    // The FIFO lies beside the data directory, not in it, so the test has to remove it itself at
    // the end.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Its reader gone, the writer's next write fails rather than ending the test.
    ::signal(SIGPIPE, SIG_IGN);
    // The writer needs its own thread because opening a FIFO for writing blocks until someone
    // opens it for reading, which happens only when the game reaches the last case below.
    // O_CLOEXEC keeps the write end out of processes launched meanwhile.
    std::thread writer([&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
        const std::string chunk(4096, 'z');
        // The empty body is intended: the loop ends when a write fails, which it does once the
        // game has closed its read end.
        while (fd >= 0 && ::write(fd, chunk.data(), chunk.size()) > 0)
        {
        }
        ::close(fd);
    });
    const struct
    {
        const char* What;
        // Words put before the game's own command line. With `sh -c`, the first word after the
        // shell text becomes $0 and the rest $@, so the shell turns into the game with its input
        // taken from /dev/zero. Because of `exec` the exit code is the game's own.
        std::vector<std::string> Launcher;
        std::string Script;
    } endless[] = {
        {"a device", {}, "/dev/zero"},
        {"standard input", {"sh", "-c", "exec \"$0\" \"$@\" < /dev/zero"}, "-"},
        {"a FIFO", {}, fifo},
    };
    for (const auto& c : endless)
    {
        SCOPED_TRACE(c.What);
        // Set anew for each case, so the shell of the standard input case does not carry over to
        // the FIFO. This is why `game` is not const here.
        game.Launcher = c.Launcher;
        const auto run = game.Run("", {"--script", c.Script});
        EXPECT_EQ(run.ExitCode, 2) << run.Err.substr(0, 300);
        EXPECT_NE(run.Err.find("Script line 1 is longer than 65536 bytes"), std::string::npos) << run.Err.substr(0, 300);
        EXPECT_LT(run.Err.size(), 20000u) << "one line, not the endless one";
    }
    // Returns once the writer's last write has failed. It depends on the FIFO case having been
    // run, since without a reader the writer would still be waiting in its open.
    writer.join();
    std::filesystem::remove(fifo);
}

// A log that was asked for and cannot be had must stop the launch before anything else happens: no
// dump, no file in the data directory, one line on standard error.
TEST(HeadlessRunTest, ALogFileThatCannotBeOpenedOrWrittenIsOneLineAndExitCode2BeforeTheGameStarts)
{
    const GameProcess game;
    const std::string missing = game.DataDir() + "-missing";
    const struct
    {
        // The cases fail at different points: the first two when the file is opened, while
        // /dev/full opens well and refuses only the write. The game must therefore try a write
        // before it starts, not just an open.
        std::string Log;
        std::string Said;
    } cases[] = {
        {missing + "/logs/ropeline.log", "cannot be opened (No such file or directory)"},
        {game.DataDir(), "cannot be opened (Is a directory)"},
        {"/dev/full", "cannot be written (No space left on device)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Log);
        const auto run = game.Run("frames 3\ndump\n", {"--log", c.Log});
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_TRUE(run.Dumps.empty()) << "the game never started";
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
        EXPECT_NE(run.Err.find("[error] Log file " + Log::Quoted(c.Log) + " " + c.Said), std::string::npos) << run.Err;
        // One data directory serves all the cases, so a file left by any of these runs would show
        // here.
        EXPECT_TRUE(game.Snapshot().empty()) << "nothing written in the data directory";
    }
    EXPECT_FALSE(std::filesystem::exists(missing)) << "no directory made for the log";

    const std::string log = game.DataDir() + "-log.txt";
    const auto run = game.Run("frames 3\ndump\n", {"--log", log});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    const std::string file = GameProcess::ReadText(log);
    // An entry begins with "[hh:mm:ss.mmm]": the bracket at 0, twelve characters of time at 1 to
    // 12, and the closing bracket at 13, where the searched text has to begin.
    EXPECT_TRUE(file.starts_with("[") && file.find("] [info] The log of process ") == 13) << file.substr(0, 100);
    // The opening line that names the process stands only in the file. What follows it must match
    // standard error byte for byte, so the two cannot drift apart.
    EXPECT_EQ(file.substr(file.find('\n') + 1), run.Err) << "then every entry of standard error, as it went there";
    std::filesystem::remove(log);
}

// The order of the runs matters, as each one starts from the cache the one before it left: fetch
// by options, read the cache, fetch from a file, meet a broken file, meet broken bytes.
TEST(HeadlessRunTest, RemoteValuesAreUsedAndCachedForTheNextRun)
{
    const GameProcess game;
    const auto fetched = game.Run("frames 2\n", {"--remote", "IntersitialFirstShow=30", "--remote", "PopupPeriod=45"});
    EXPECT_NE(fetched.Err.find("IntersitialFirstShow:30"), std::string::npos);
    EXPECT_NE(fetched.Err.find("PopupPeriod:45"), std::string::npos);

    // No remote option is given this time, so the 30 can come only from what the previous launch
    // saved.
    const auto cached = game.Run("frames 2\n");
    EXPECT_NE(cached.Err.find("IntersitialFirstShow:30"), std::string::npos) << "the last fetch is cached";

    const std::string file = game.DataDir() + "-remote.json";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the game is launched. Opening it again further down empties it first.
    std::ofstream(file) << R"({"IntersitialPeriod": "15", "PopUpTimeFirst": "12.5"})";
    const auto fromFile = game.Run("frames 2\n", {"--remote-file", file});
    EXPECT_NE(fromFile.Err.find("IntersitialPeriod:15"), std::string::npos);
    // The file does not mention IntersitialFirstShow. Were the fetch merged into the cache, the 30
    // of the first run would still be there; going back to 60 shows that the cache is replaced as
    // a whole.
    EXPECT_NE(fromFile.Err.find("IntersitialFirstShow:60"), std::string::npos) << "a fetch replaces the cache";
    EXPECT_NE(fromFile.Err.find("PopUpTimeFirst:90"), std::string::npos) << "a fraction is no integer";

    std::ofstream(file) << "not json";
    const auto broken = game.Run("frames 2\ndump\n", {"--remote-file", file});
    EXPECT_EQ(broken.ExitCode, 0);
    EXPECT_NE(broken.Err.find("is not a JSON object"), std::string::npos);
    EXPECT_EQ(broken.Dumps.at(0)["state"], "GAME");
    std::filesystem::remove(file);

    // Bytes that are not UTF-8 cost the pair, not the run (nor the cache it writes).
    const auto garbled = game.Run("frames 2\ndump\n", {"--remote", "PopupPeriod=4\xff", "--remote", "IntersitialPeriod=20"});
    EXPECT_EQ(garbled.ExitCode, 0) << garbled.Err;
    // The byte 0xFF occurs nowhere in valid UTF-8. Only the pair that holds it is dropped:
    // PopupPeriod falls back to 60, while IntersitialPeriod from the same command line is taken.
    EXPECT_NE(garbled.Err.find("A --remote pair is not UTF-8 text; ignored"), std::string::npos);
    EXPECT_NE(garbled.Err.find("PopupPeriod:60"), std::string::npos);
    EXPECT_NE(garbled.Err.find("IntersitialPeriod:20"), std::string::npos);
    EXPECT_EQ(garbled.Dumps.size(), 1u);
    // A launch without options proves that the cache written after the bad pair can still be
    // parsed.
    EXPECT_NE(game.Run("frames 2\n").Err.find("IntersitialPeriod:20"), std::string::npos) << "the cache reads back";
}

// Feeds the same deeply nested text in by both ways remote values can arrive, a given file and the
// cache in the data directory. Both must be refused by depth, with the run going on.
TEST(HeadlessRunTest, RemoteValuesNestedTooDeepAreRefusedAndTheDefaultsStand)
{
    const GameProcess game;
    // IntersitialPeriod stands before the deep part and is good by itself. It must still stay at
    // 60 below, since the text is refused as a whole and not used up to the point where it goes
    // wrong.
    const std::string deep = R"({"IntersitialPeriod": "15", "X": )" + std::string(20000, '[') +
                             std::string(20000, ']') + "}";
    const std::string file = game.DataDir() + "-remote.json";
    std::ofstream(file) << deep;
    const auto fetched = game.Run("frames 2\ndump\n", {"--remote-file", file});
    // Removed before the assertions, because a failed ASSERT leaves the test at once and the file
    // lies outside the data directory.
    std::filesystem::remove(file);
    ASSERT_EQ(fetched.ExitCode, 0) << fetched.Err.substr(0, 2000);
    EXPECT_NE(fetched.Err.find("Remote configuration '" + file +
                               "' is nested deeper than 2 levels; its values are ignored"),
              std::string::npos);
    EXPECT_NE(fetched.Err.find("IntersitialPeriod:60"), std::string::npos);

    std::ofstream(game.DataDir() + "/remote_config.json") << deep;
    const auto cached = game.Run("frames 2\ndump\n");
    ASSERT_EQ(cached.ExitCode, 0) << cached.Err.substr(0, 2000);
    EXPECT_NE(cached.Err.find("remote_config.json' is nested deeper than 2 levels; its values are ignored"),
              std::string::npos);
    EXPECT_NE(cached.Err.find("IntersitialPeriod:60"), std::string::npos);
}

// Text from outside must not be able to pass for an entry of the log. It is sent in by script,
// option, remote key, remote value and directory name, and each time it must come out escaped and,
// if long, cut short.
TEST(HeadlessRunTest, OutsideTextReachesTheLogEscapedAndCutNeverAsALineOfItsOwn)
{
    const GameProcess game;
    // Each outside text tries to start a line of its own, "[forged] ...".
    const std::string forged = "\n[forged] [error] forged";
    const std::string file = game.DataDir() + "-remote.json";
    // In the raw string, \n is the JSON escape, so the line break comes into being only when the
    // file is parsed. The options in the run below carry a real line break instead.
    std::ofstream(file) << R"({"PopupPeriod": "1\n[forged] [error] forged", "Bad\n[forged] Key": [1]})";
    const auto run = game.Run("frames 2\nwait x" + std::string(1, '\x1b') + "[2J\n",
                              {"--remote", "NoEquals" + forged, "--remote", "IntersitialPeriod=2" + forged,
                               "--remote", std::string(100000, 'k'), "--remote-file", file});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    // Every line of `err` is an entry of the log's own; their count.
    const auto entries = [](const std::string& err) {
        // The time and the level are fixed parts of an entry. A line break let through unescaped
        // would start a line with "[forged]", which has no time and does not match.
        const std::regex entry(R"(\[\d\d:\d\d:\d\d\.\d{3}\] \[(info|error)\] .*)");
        std::istringstream lines(err);
        int count = 0;
        for (std::string line; std::getline(lines, line); ++count)
        {
            EXPECT_TRUE(std::regex_match(line, entry)) << "a line of the log's own: " << line.substr(0, 100);
            EXPECT_EQ(line.find('\x1b'), std::string::npos) << "no terminal escape";
            EXPECT_LT(line.size(), 600u) << line.substr(0, 100);
        }
        return count;
    };
    // A lower bound is needed because the checks inside `entries` run once per line and would pass
    // on an empty log.
    EXPECT_GT(entries(run.Err), 5);
    // In these literals \\n stands for two characters, a backslash and an n, which is how the log
    // must spell a line break.
    for (const char* said : {"--remote 'NoEquals\\n[forged] [error] forged' is not KEY=VALUE",
                             "IntersitialPeriod = '2\\n[forged] [error] forged' is not a whole number",
                             "PopupPeriod = '1\\n[forged] [error] forged' is not a whole number",
                             "the value of 'Bad\\n[forged] Key' is not text", "not 'x\\x1b[2J'",
                             "--remote 'kkkk"})
        EXPECT_NE(run.Err.find(said), std::string::npos) << said;
    std::filesystem::remove(file);

    // A data directory whose path holds a line break, with a remote cache nested too deep and
    // a layout that holds nothing: the lines that name their files quote the paths.
    const std::string directory = game.DataDir() + "/saves" + forged;
    std::filesystem::create_directories(directory);
    // Ten open brackets are no valid JSON either, but the expected complaint is about the nesting,
    // so depth is judged before the syntax error counts.
    std::ofstream(directory + "/remote_config.json") << std::string(10, '[');
    std::ofstream(directory + "/InputReelSave0.json") << "{";
    const auto paths = game.Run("frames 2\ndump\n", {}, directory);
    EXPECT_EQ(paths.ExitCode, 0) << paths.Err;
    EXPECT_GT(entries(paths.Err), 5);
    // Cuts off the closing quote so that a file name can follow: '/a' becomes '/a, and with
    // "/remote_config.json'" added it reads as the whole path quoted once.
    const std::string quoted = Log::Quoted(directory).substr(0, Log::Quoted(directory).size() - 1);
    for (const std::string& said : {"Remote configuration " + quoted + "/remote_config.json' is nested deeper",
                                    "File " + quoted + "/InputReelSave0.json' holds nothing the game can read; moved aside to " +
                                        quoted + "/InputReelSave0.json.corrupt-"})
        EXPECT_NE(paths.Err.find(said), std::string::npos) << said << "\n" << paths.Err;
}

TEST(HeadlessRunTest, ACorruptPreferenceDatabaseIsMovedAsideAndTheGameStartsFresh)
{
    const GameProcess game;
    // 2048 bytes of '#' lack the header SQLite expects at the start of a database, so the file
    // cannot be taken for an empty or older store.
    std::ofstream(game.DataDir() + "/prefs.db") << std::string(2048, '#');
    const auto run = game.Run("frames 3\ndump\n");
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Dumps.at(0)["firstGame"], true);
    EXPECT_EQ(run.Dumps.at(0)["money"], 15.0);
    EXPECT_NE(run.Err.find("prefs.db' is corrupt; moved aside"), std::string::npos);
    bool aside = false;
    // The rest of the name after "corrupt-" differs from run to run, so the directory is searched
    // by prefix.
    for (const auto& entry : std::filesystem::directory_iterator(game.DataDir()))
        aside = aside || entry.path().filename().string().starts_with("prefs.db.corrupt-");
    EXPECT_TRUE(aside);
}

TEST(HeadlessRunTest, ADataDirectoryThatCannotBeWrittenCostsOneErrorAndTheGameStillRuns)
{
    const GameProcess game;
    std::ofstream(game.DataDir() + "/file") << "x";
    // The path leads through a regular file, so the directory cannot be created whatever the
    // user's rights. Permission bits would not stop a test run as root.
    const auto run = game.Run("frames 3\ndump\n", {}, game.DataDir() + "/file/data");
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Dumps.at(0)["state"], "GAME");
    EXPECT_EQ(run.Dumps.at(0)["money"], 15.0);
    std::size_t reports = 0;
    // Searching on from just after each match counts the reports. Exactly one means that later
    // saves do not repeat the complaint.
    for (auto at = run.Err.find("cannot be written"); at != std::string::npos; at = run.Err.find("cannot be written", at + 1))
        ++reports;
    EXPECT_EQ(reports, 1u) << run.Err;
}

// The same script commands must work when frames come from a window. Time follows the system clock
// here, so the elapsed time is checked only from below, not to a fraction of a frame as in the
// headless runs.
TEST(HeadlessRunTest, AScriptRunsInTheWindowTooOnTheSystemClock)
{
    GameProcess game;
    game.Headless = false;
    // SDL's offscreen driver is the window here; the GL stack keeps its memory to the end.
    game.Launcher = {"env", "SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"};
    const std::string picture = game.DataDir() + "/window.png";
    const auto run = game.Run("frames 3\npress add\nwait 0.5\ndump\nscreenshot " + picture + "\nquit\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    ASSERT_EQ(run.Dumps.size(), 1u);
    EXPECT_EQ(run.Dumps[0]["line"]["reels"], nlohmann::json::array({0})) << "the press went through the window's frames";
    EXPECT_GE(run.Dumps[0]["time"].get<double>(), 0.5);
    EXPECT_GT(std::filesystem::file_size(picture), 1000u) << "the window's frame was written";
}

// Earnings, rolls and texts are checked against sums done by hand. Headless time is simulated, so
// the counts are exact.
TEST(HeadlessRunTest, ASavedLineOfThreeReelsEarnsAndWindsAsTheArithmeticSaysInThirtySeconds)
{
    const GameProcess game;
    const std::string layout =
        R"({"InputReelGroups":[{"Index":0,"InputReels":[{"ReelLevel":0,"RotY":0},{"ReelLevel":0,"RotY":120},{"ReelLevel":1,"RotY":240}]}]})";
    // Written before the launch, because the line is built from this file at the start.
    std::ofstream(game.DataDir() + "/InputReelSave0.json") << layout;
    const auto run = game.Run("frames 2\ndump\nwait 30\ndump\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    ASSERT_EQ(run.Dumps.size(), 2u);
    const auto& start = run.Dumps[0]["line"];
    EXPECT_EQ(start["reels"], nlohmann::json::array({0, 0, 1}));
    EXPECT_EQ(start["ropeType"], 2);

    // Idle at 26.25 degrees per second once the multiplier settles (0.3 s from 0 to 0.15):
    // 0.525 degrees a step, a payout every 343 steps, four of them in 30 s, each 1 + 1 + 2.1.
    const auto& after = run.Dumps[1];
    // Thirty seconds at fifty steps a second are 1500 steps; four payouts need 1372 and a fifth
    // would need 1715. The 4.1s are added one by one, as the wallet receives them, so the rounding
    // of the sum follows the same path.
    EXPECT_DOUBLE_EQ(after["money"].get<double>(), 15.0 + 4.1 + 4.1 + 4.1 + 4.1);
    EXPECT_EQ(after["haptics"]["pulses"], 4);
    EXPECT_NEAR(after["line"]["speedMultiplier"].get<double>(), 0.15, 1e-6);
    // A quarter of that for the rolls: the first after more than 15 degrees, then a part
    // every 60, so one roll of four parts, each part worth 4.1.
    EXPECT_EQ(after["line"]["rolls"], 1);
    // A quarter of 26.25 is about 6.56 degrees a second, a little under 197 in thirty seconds.
    // Parts fall due just past 15, 75, 135 and 195 degrees, and a fifth not before 255.
    EXPECT_EQ(after["line"]["rollParts"], nlohmann::json::array({4}));
    EXPECT_DOUBLE_EQ(after["line"]["rollValue"].get<double>(), 4.0 * 4.1);
    // The wallet is at 31.4, so this text is not the wallet: $16 fits the 16.4 of the rolls.
    EXPECT_EQ(after["texts"]["TxtCurrentMoney"], "$16");
    // 4.1 every 343 steps at fifty a second is 4.1 in 6.86 s, about 0.598 a second, shown as 0.6.
    EXPECT_EQ(after["texts"]["TxtPerSec"], "$0.6/s");
    EXPECT_EQ(after["visible"]["ObjPerSec"], true);

    std::ifstream saved(game.DataDir() + "/InputReelSave0.json");
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, layout) << "no layout change, no save";
}

// A layout that cannot be read must cost the player neither the launch nor the file: the line
// starts empty, the old text is kept under another name, and play can save a new layout.
TEST(HeadlessRunTest, ADamagedLayoutFileStartsAnEmptyLineAndIsMovedAsideWhole)
{
    const struct
    {
        const char* Why;
        std::string Text;
    } cases[] = {
        {"cut short", R"({"InputReelGroups":[{"InputReels":[{"ReelLevel":)"},
        // Copying a value this deep overflowed the stack at every start.
        {"twenty thousand lists deep in a reel",
         R"({"InputReelGroups":[{"Index":0,"InputReels":[{"ReelLevel":0,"RotY":)" + std::string(20000, '[') +
             std::string(20000, ']') + "}]}]}"},
    };
    for (const auto& c : cases)
    {
        // Made inside the loop so that each case has its own data directory; otherwise the second
        // would find the file set aside by the first.
        const GameProcess game;
        const std::string layout = game.DataDir() + "/InputReelSave0.json";
        std::ofstream(layout) << c.Text;
        const auto run = game.Run("frames 2\ndump\npress add\nframes 2\n");
        ASSERT_EQ(run.ExitCode, 0) << c.Why << "\n" << run.Err.substr(0, 2000);
        EXPECT_EQ(run.Dumps.at(0)["line"]["reels"], nlohmann::json::array()) << c.Why;
        EXPECT_NE(run.Err.find("ReadRopeSystemInputReels ERROR"), std::string::npos) << c.Why;

        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(game.DataDir()))
        {
            const std::string name = entry.path().filename().string();
            if (std::regex_match(name, std::regex(R"(InputReelSave0\.json\.corrupt-[0-9]+)")))
                aside.push_back(name);
        }
        ASSERT_EQ(aside.size(), 1u) << c.Why;
        // The text must survive byte for byte, as it is the only copy of the player's line.
        EXPECT_EQ(GameProcess::ReadText(game.DataDir() + "/" + aside[0]), c.Text) << c.Why;
        const std::string said = "InputReelSave0.json' holds nothing the game can read; moved aside to '" +
                                 game.DataDir() + "/" + aside[0] + "'";
        const auto first = run.Err.find(said);
        EXPECT_NE(first, std::string::npos) << c.Why << "\n" << run.Err.substr(0, 2000);
        // The search goes on behind the first report, so a second one about the same file would be
        // found.
        EXPECT_EQ(run.Err.find("moved aside", first + said.size()), std::string::npos) << c.Why << ": said once";
        EXPECT_EQ(GameProcess::ReadText(layout),
                  R"({"InputReelGroups":[{"Index":0,"InputReels":[{"ReelLevel":0,"RotY":0}]}]})")
            << c.Why << ": the first change saves a new layout";

        // The new layout has replaced the damaged one, so the next launch reads a reel and has
        // nothing left to move.
        const auto next = game.Run("frames 2\ndump\n");
        EXPECT_EQ(next.Dumps.at(0)["line"]["reels"], nlohmann::json::array({0})) << c.Why;
        EXPECT_EQ(next.Err.find("moved aside"), std::string::npos) << c.Why;
    }
}

// Follows a first game through the menu. A press on a button that is hidden is reported as IGNORED
// on standard output and leaves the exit code at 0.
TEST(HeadlessRunTest, TheMenuStartsOnTheFirstRopeAndPressesActAsAPlayersWould)
{
    const GameProcess game;
    const auto run = game.Run("tap\npress OnClick_Settings\ndump\ntap\ndump\npress OnClick_MyRopes\npress add\ndump\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    ASSERT_EQ(run.Dumps.size(), 3u);
    const auto& start = run.Dumps[0];
    // Compares the whole object, so a missing or an added field fails as well. With $15 in the
    // wallet only the $10 rope can be bought, which is why the two dearer buttons are LOCKED.
    EXPECT_EQ(start["buttons"]["add"], nlohmann::json({{"status", "READY"}, {"price", "$10"}, {"badge", false}}));
    EXPECT_EQ(start["buttons"]["merge"]["status"], "LOCKED");
    EXPECT_EQ(start["buttons"]["merge"]["price"], "$50");
    EXPECT_EQ(start["buttons"]["income"]["status"], "LOCKED");
    EXPECT_EQ(start["buttons"]["income"]["price"], "$100");
    EXPECT_EQ(start["visible"]["ObjSellButton"], false) << "the tutorial shows it once money comes in";
    EXPECT_EQ(start["visible"]["ObjTutorialArrowAddRope"], true);
    EXPECT_EQ(start["texts"]["txtGold"], "$15");
    EXPECT_EQ(start["line"]["speedMultiplier"], 0.0) << "the first tap came before the game ran";
    EXPECT_EQ(start["visible"]["ObjSettings"], true);
    EXPECT_EQ(start["popups"], nlohmann::json::array());

    const auto& tapped = run.Dumps[1];
    // One tap, the second in the script, lifts the multiplier from 0 to 0.25. Had the first
    // counted too, the dump before this one would not show 0.
    EXPECT_EQ(tapped["line"]["speedMultiplier"], 0.25);
    EXPECT_EQ(tapped["visible"]["ObjSettings"], false) << "a tap closes the settings";

    EXPECT_NE(run.Out.find("IGNORED OnClick_MyRopes"), std::string::npos) << "the button is hidden below level 3";
    // The visible button answers in the same run, so IGNORED does not simply mean that presses
    // fail.
    EXPECT_EQ(run.Out.find("IGNORED add"), std::string::npos);
}

TEST(HeadlessRunTest, TheNewMapButtonShowsFromTheEighthRopeAndOpensTheMapPanel)
{
    const GameProcess game;
    const auto early = game.Run("frames 2\npress BtnNewMap\n");
    ASSERT_EQ(early.ExitCode, 0) << early.Err;
    EXPECT_NE(early.Out.find("IGNORED BtnNewMap"), std::string::npos) << "hidden before the eighth rope";

    // Raises the stored level to 8 between the launches instead of buying eight ropes, so the two
    // runs differ only in what the button depends on.
    game.StoreInt("PREF_ADD_ROPE_LEVEL", 8);
    const auto run = game.Run("frames 2\npress BtnNewMap\nframes 2\ndump\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out.find("IGNORED"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Dumps.at(0)["visible"]["BtnNewMap"], true);
    EXPECT_EQ(run.Dumps.at(0)["maps"]["panel"]["open"], true);
}

TEST(HeadlessRunTest, APaidRopeChargesItsPriceSavesTheLayoutAndIsRecorded)
{
    const GameProcess game;
    const auto run = game.Run("frames 2\npress add\ndump\n");
    ASSERT_EQ(run.Dumps.size(), 1u);
    // 15 at the start less the price of 10.
    EXPECT_EQ(run.Dumps[0]["money"], 5.0);
    EXPECT_EQ(run.Dumps[0]["line"]["reels"], nlohmann::json::array({0}));
    EXPECT_EQ(run.Dumps[0]["prefs"]["PREF_ADD_ROPE_LEVEL"], 1);
    EXPECT_EQ(run.Dumps[0]["buttons"]["add"]["price"], "$21") << "20.10, shown rounded up";
    EXPECT_TRUE(std::filesystem::exists(game.DataDir() + "/InputReelSave0.json"));
    // Compares the full list, so the purchase must be recorded once and nothing beside it.
    EXPECT_EQ(game.AnalyticsEvents(), std::vector<std::string>{"Bt_AddRope"});
}

TEST(HeadlessRunTest, AWatchedFreeMergeAndAMissingVideoAndTheFirstInterstitial)
{
    // A player who has played before and never added a rope, so the tutorial is still to do.
    const GameProcess game;
    // This launch uses up the first game, so that `firstGame` is false in the run under test.
    game.Run("frames 3\n");
    // At this level a merge costs $255, far beyond the wallet, which is what makes the button
    // offer a video instead. Level 6 for the ropes puts the add button in the same position later
    // in the script.
    game.StoreInt("PREF_MERGE_LEVEL", 2);
    game.StoreInt("PREF_ADD_ROPE_LEVEL", 6);
    std::ofstream(game.DataDir() + "/InputReelSave0.json")
        << R"({"InputReelGroups":[{"Index":0,"InputReels":[{"ReelLevel":0},{"ReelLevel":0},{"ReelLevel":0},{"ReelLevel":1}]}]})";
    // The watched video restarts the interstitial count, so the first one falls due a
    // minute after it.
    const auto run = game.Run("wait 4\ndump\npress merge\nwait 7\ndump\n"
                              "ads rewarded none\npress add\nframes 2\ndump\nwait 65\ndump\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    ASSERT_EQ(run.Dumps.size(), 4u);
    EXPECT_EQ(run.Dumps[0]["buttons"]["merge"],
              nlohmann::json({{"status", "LOCKED_AD_ENABLED"}, {"price", "$255"}, {"badge", true}}));
    EXPECT_EQ(run.Dumps[0]["ads"]["banner"], true);
    EXPECT_EQ(run.Dumps[0]["firstGame"], false);
    EXPECT_EQ(run.Dumps[0]["tutorialActive"], true);
    EXPECT_EQ(run.Dumps[0]["bonuses"]["canShow"], nlohmann::json::array({false, false, true, false, false}))
        << "the tutorial unlocks the bonuses one by one, as in a first game";

    // The three reels of level 0 became one of level 1, next to the one already there.
    EXPECT_EQ(run.Dumps[1]["line"]["reels"], nlohmann::json::array({1, 1}));
    EXPECT_EQ(run.Dumps[1]["prefs"]["PREF_MERGE_LEVEL"], 3);
    EXPECT_EQ(run.Dumps[1]["upgrades"]["IsMergeFreeAvailable"], false);
    EXPECT_EQ(run.Dumps[1]["ads"]["rewarded"], 1);

    EXPECT_EQ(run.Dumps[2]["effects"], nlohmann::json::array({"AD IS NOT READY!"})) << "the free rope with no video";
    // Still 6: without a video to watch, the press gives no rope and must not count as one.
    EXPECT_EQ(run.Dumps[2]["prefs"]["PREF_ADD_ROPE_LEVEL"], 6);
    // The 65 s wait reaches past the 60 s default for the first interstitial but not to a second
    // one.
    EXPECT_EQ(run.Dumps[3]["ads"]["interstitials"], 1);

    // The order counts as well: the click, the finished video, the reward, and later the
    // interstitial.
    EXPECT_EQ(game.AnalyticsEvents(),
              (std::vector<std::string>{"RW_Click_MergeRopes", "watched_rewarded", "RW_MergeRopes", "IntersitialAd"}))
        << "a merge to a level already present is no high score; the missing video sent nothing";
}

TEST(HeadlessRunTest, FrameStatsCountEveryFrameOfTheRunInOneLineAtExit)
{
    const GameProcess game;
    const auto run = game.Run("frames 30\ntap 2\nwait 1\n", {"--frame-stats"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    std::smatch figures;
    // The \n$ at the end requires the figures to be the last line of the output, after the run is
    // over.
    const std::regex line(R"(FRAMES n=(\d+) p50=(\d+)us p99=(\d+)us max=(\d+)us\n$)");
    ASSERT_TRUE(std::regex_search(run.Out, figures, line)) << run.Out;
    // Each tap counts as two frames and a second as sixty, so the total is 94.
    EXPECT_EQ(std::stoi(figures[1]), 30 + 4 + 60) << "the frames, the taps' frames and a second of frames";
    EXPECT_LE(std::stol(figures[2]), std::stol(figures[3]));
    EXPECT_LE(std::stol(figures[3]), std::stol(figures[4]));

    EXPECT_EQ(game.Run("frames 3\n").Out.find("FRAMES"), std::string::npos) << "only when asked for";
}

// At 2.58e10 neighbouring 32-bit floats lie 2048 apart, so adding 4.1 rounds back to the same
// number. Doubles of that size lie about 0.000004 apart, well within the tolerance below.
TEST(HeadlessRunTest, AWalletOfBillionsStoredByAGameOfThirtyTwoBitMoneyReadsAsItWasAndEveryPayoutCounts)
{
    const GameProcess game;
    // A launch that quits at once is enough to set up the store before a value is put in it.
    ASSERT_EQ(game.Run("quit\n").ExitCode, 0);
    // As such a game stored it: the float's value as the store's real.
    constexpr float stored = 2.58e10f;
    game.StoreReal("PREF_MONEY", stored);
    std::ofstream(game.DataDir() + "/InputReelSave0.json")
        << R"({"InputReelGroups":[{"Index":0,"InputReels":[{"ReelLevel":0,"RotY":0},{"ReelLevel":0,"RotY":120},)"
        << R"({"ReelLevel":1,"RotY":240}]}]})";
    const auto run = game.Run("frames 2\ndump\nwait 30\ndump\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    ASSERT_EQ(run.Dumps.size(), 2u);
    EXPECT_EQ(run.Dumps[0]["money"].get<double>(), static_cast<double>(stored)) << "exactly the amount it was";
    // Four payouts of 1 + 1 + 2.1, as a fresh wallet takes them: a 32-bit wallet of $25.8b
    // took none of them.
    EXPECT_NEAR(run.Dumps[1]["money"].get<double>() - stored, 4 * 4.1, 1e-4) << "none is swallowed";
    // Compares the stored amount with the wallet after the payouts, so a store that narrowed the
    // value on its way out would differ.
    EXPECT_EQ(run.Dumps[1]["prefs"]["PREF_MONEY"], run.Dumps[1]["money"]) << "and the store holds it whole";
}

TEST(HeadlessRunTest, StoredValuesThatAreNoNumbersAreRefusedAtStartWithAnErrorLineEach)
{
    const GameProcess game;
    // This launch creates prefs.db and its table, without which the INSERT below would fail.
    ASSERT_EQ(game.Run("frames 3\n").ExitCode, 0);
    // An infinite amount (as no game writes it) and a reel above the highest level a game makes.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((game.DataDir() + "/prefs.db").c_str(), &db), SQLITE_OK);
    // 9e999 is beyond the range of a double, so SQLite stores it as infinity. The test goes to the
    // database directly to put it there.
    EXPECT_EQ(sqlite3_exec(db, "INSERT OR REPLACE INTO prefs VALUES ('PREF_MONEY', 9e999)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the game is launched, so that this connection holds no lock on the database.
    sqlite3_close(db);
    std::ofstream(game.DataDir() + "/InputReelSave0.json")
        << R"({"InputReelGroups":[{"Index":0,"InputReels":[{"ReelLevel":0,"RotY":0},{"ReelLevel":10001,"RotY":0},)"
        << R"({"ReelLevel":1,"RotY":0}]}]})";

    const auto run = game.Run("frames 3\ndump\nwait 10\ndump\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    ASSERT_EQ(run.Dumps.size(), 2u);
    EXPECT_EQ(run.Dumps[0]["money"], 15.0);
    // Only the reel of level 10001 is dropped. Its neighbours on both sides stay, in their order.
    EXPECT_EQ(run.Dumps[0]["line"]["reels"], nlohmann::json::array({0, 1}));
    EXPECT_NE(run.Err.find("PREF_MONEY holds an amount that is not a finite number"), std::string::npos);
    EXPECT_NE(run.Err.find("a reel of level 10001 cannot exist"), std::string::npos);
    EXPECT_GT(run.Dumps[1]["money"].get<double>(), 15.0) << "the two reels earn";
}

// The price is taken at the press but the reels join only after an animation. Quitting between the
// two must not lose the merge, nor charge for it again.
TEST(HeadlessRunTest, AMergePaidForIsKeptWhenTheGameQuitsDuringItsAnimation)
{
    const GameProcess game;
    game.Run("quit\n");
    game.StoreReal("PREF_MONEY", 100.0);
    std::ofstream(game.DataDir() + "/InputReelSave0.json")
        << R"({"InputReelGroups":[{"Index":0,"InputReels":[{"ReelLevel":0},{"ReelLevel":0},{"ReelLevel":0},{"ReelLevel":2}]}]})";

    const auto merging = game.Run("frames 3\npress merge\nframes 2\ndump\nquit\n");
    ASSERT_EQ(merging.ExitCode, 0) << merging.Err;
    ASSERT_EQ(merging.Dumps.size(), 1u);
    EXPECT_EQ(merging.Dumps[0]["line"]["merging"], true) << "quit while the reels still fly together";
    // The merge costs 50 of the 100, and the next launch must find the same 50.
    EXPECT_EQ(merging.Dumps[0]["money"], 50.0) << "paid at the press";

    const auto after = game.Run("frames 3\ndump\n");
    ASSERT_EQ(after.Dumps.size(), 1u);
    // The three reels of level 0 are gone and the new one of level 1 stands at the end, behind the
    // level 2 that was there.
    EXPECT_EQ(after.Dumps[0]["line"]["reels"], nlohmann::json::array({2, 1})) << "the merge made";
    EXPECT_EQ(after.Dumps[0]["money"], 50.0);
    EXPECT_EQ(after.Dumps[0]["prefs"]["PREF_MERGE_LEVEL"], 1) << "and counted";
    // Looked for in the log of the first run: the merge is completed while that game quits, not
    // made up for at the next start.
    EXPECT_NE(merging.Err.find("Merged. newLevel:1"), std::string::npos);
}

// Twelve equal reels would normally hold several merges. Both ways of getting one, by money and by
// video, must be closed when the level has no successor.
TEST(HeadlessRunTest, AFullRingOfReelsPastTheLastColourOffersNoMergeForMoneyNorForAVideo)
{
    // Twelve reels of level 10, what three of the tenth and last colour make: nothing merges.
    const GameProcess game;
    game.Run("quit\n");
    std::string reels;
    for (int reel = 0; reel < 12; ++reel)
        reels += std::string(reel == 0 ? "" : ",") + R"({"ReelLevel":10})";
    const std::string layout = R"({"InputReelGroups":[{"Index":0,"InputReels":[)" + reels + "]}]}";
    std::ofstream(game.DataDir() + "/InputReelSave0.json") << layout;

    // Far more than a merge costs, so LOCKED cannot be put down to a lack of money.
    game.StoreReal("PREF_MONEY", 1000.0);
    const auto paid = game.Run("frames 3\npress merge\ndump\n");
    ASSERT_EQ(paid.ExitCode, 0) << paid.Err;
    ASSERT_EQ(paid.Dumps.size(), 1u);
    EXPECT_EQ(paid.Dumps[0]["buttons"]["merge"]["status"], "LOCKED") << "no merge to sell";
    EXPECT_EQ(paid.Dumps[0]["money"], 1000.0) << "and the press takes nothing";
    EXPECT_EQ(paid.Dumps[0]["line"]["merging"], false);

    // No money, and a merge level at which the free merge is offered where there is one.
    game.StoreReal("PREF_MONEY", 0.0);
    // The same level as in the test of the watched merge, where an empty wallet led to
    // LOCKED_AD_ENABLED and a badge. Here the status must be plain LOCKED, so it is the missing
    // merge that decides.
    game.StoreInt("PREF_MERGE_LEVEL", 2);
    const auto free = game.Run("wait 2\npress merge\nframes 2\ndump\n");
    ASSERT_EQ(free.ExitCode, 0) << free.Err;
    ASSERT_EQ(free.Dumps.size(), 1u);
    EXPECT_EQ(free.Dumps[0]["buttons"]["merge"],
              nlohmann::json({{"status", "LOCKED"}, {"price", "$255"}, {"badge", false}}))
        << "no video offered";
    EXPECT_EQ(free.Dumps[0]["ads"]["rewarded"], 0);
    EXPECT_EQ(free.Dumps[0]["line"]["reels"], nlohmann::json(std::vector<int>(12, 10)));
    // In the test of the watched merge the click on a free merge is recorded by itself, so an
    // empty list shows that the press went no further than the button.
    EXPECT_EQ(game.AnalyticsEvents(), std::vector<std::string>{}) << "neither press reached the upgrades";
}

TEST(HeadlessRunTest, WindRollsStartsWithThatManyRollsOnTheBarInTheRingsColoursAndRefusesABadCount)
{
    const GameProcess game;
    std::ofstream(game.DataDir() + "/InputReelSave0.json")
        << R"({"InputReelGroups":[{"Index":0,"InputReels":[{"ReelLevel":0},{"ReelLevel":3}]}]})";
    const auto run = game.Run("frames 3\ndump\n", {"--wind-rolls", "25"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    ASSERT_EQ(run.Dumps.size(), 1u);
    const auto& line = run.Dumps[0]["line"];
    EXPECT_EQ(line["rolls"], 25);
    EXPECT_EQ(line["rollParts"].size(), 25u);
    // A full roll has six parts, as the first one must have here; the last roll may still be
    // unfinished.
    EXPECT_EQ(line["rollParts"][0], 6) << "wound as the line winds them";
    // Two strands of levels 0 and 3: 1 + 4.3 a part, twenty-four full rolls and more.
    EXPECT_GT(line["rollValue"].get<double>(), 24 * 6 * 5.3 - 0.01);

    // One below zero, one too large and one that is no number. Each must end the launch with an
    // error that names the option, rather than start with some other count.
    for (const char* bad : {"-1", "100001", "many"})
    {
        const auto refused = game.Run("frames 1\n", {"--wind-rolls", bad});
        EXPECT_NE(refused.ExitCode, 0) << bad;
        EXPECT_NE(refused.Err.find("--wind-rolls"), std::string::npos) << refused.Err;
    }
}
