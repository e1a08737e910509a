/*
 * Starts the game executable as a child process, feeds it a script, and turns what it prints and
 * leaves on disk into values a test can check. Run goes through the shell with its output in
 * files, RunHolding and RunSignalled share RunOnPipe, and the two RunKilled methods spawn the
 * child directly and kill it. The data directory lasts as long as the object, so a later run sees
 * what an earlier one stored, and the storage, snapshot and analytics methods work on it between
 * runs. Scratch files go beside that directory, not in it, which keeps them out of Snapshot.
 */
#include "support/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <functional>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "scene/SetupData.h"

namespace
{
namespace fs = std::filesystem;

// Single quotes for the shell; the arguments come from the tests themselves.
std::string Quote(const std::string& text)
{
    // Nothing can be escaped inside single quotes, so a quote in the text closes the string, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Every "STATE {...}" line of the output, parsed.
void ParseDumps(GameProcess::Result& result)
{
    std::istringstream lines(result.Out);
    for (std::string line; std::getline(lines, line);)
    {
        // The prefix is six characters long, so substr(6) starts at the JSON. parse throws on a
        // line that was cut short.
        if (line.starts_with("STATE "))
            result.Dumps.push_back(nlohmann::json::parse(line.substr(6)));
    }
}
} // namespace

std::string GameProcess::ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    // When the file cannot be opened this inserts nothing, and str() then gives the empty text; a
    // missing file and an empty one look the same to the caller.
    text << in.rdbuf();
    return text.str();
}

GameProcess::GameProcess()
{
    // One directory per game, so that two games of one test (two devices, or one script
    // played twice) never share or wipe each other's data.
    static int games = 0;
    // This is null outside a running test, so a GameProcess has to be made inside a test or its
    // fixture's set-up.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test programs that run side by side apart, and the counter separates
    // the games within one. The first game of test Save.Keeps in process 4711 gets
    // ropeline-run-4711-Save-Keeps-1.
    dataDir = (fs::temp_directory_path() / ("ropeline-run-" + std::to_string(::getpid()) + "-" +
                                            test->test_suite_name() + "-" + test->name() + "-" +
                                            std::to_string(++games)))
                  .string();
    // Process ids come round again, so a directory of this name may be left from an earlier
    // process that did not clean up.
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
}

GameProcess::~GameProcess()
{
    fs::remove_all(dataDir);
    // Without a UseSetUp call this directory does not exist, which remove_all does not treat as an
    // error.
    fs::remove_all(SetUpDirectory());
}

std::string GameProcess::SetUpDirectory() const
{
    return dataDir + "-game";
}

void GameProcess::UseSetUp(const std::string& setupJson)
{
    const fs::path directory = SetUpDirectory();
    // Clears what an earlier UseSetUp left; the link and the copy below both refuse a name that is
    // already taken.
    fs::remove_all(directory);
    fs::create_directories(directory);
    // The game finds its set-up values beside its executable: a link of the build's binary
    // where the file system allows one, else a copy.
    const fs::path game = directory / fs::path(ROPELINE_BINARY).filename();
    // With an error code the failed link is reported instead of thrown, so the copy can take over,
    // for instance when the build lies on another file system.
    std::error_code unlinkable;
    fs::create_hard_link(ROPELINE_BINARY, game, unlinkable);
    if (unlinkable)
        fs::copy_file(ROPELINE_BINARY, game);
    std::ofstream(directory / SetupData::FileName) << setupJson;
    // Every later child run starts this path, and so does the probe in RunAsAnotherUser, which
    // therefore tests the set-up copy if UseSetUp came first.
    binary = game.string();
}

std::unique_ptr<Game> GameProcess::OpenHere(bool headless, std::string& problem) const
{
    // No process is started, so Launcher, binary and the Headless member play no part; options not
    // set here keep their defaults.
    CommandLine options;
    options.Headless = headless;
    options.DataDir = dataDir;
    return Game::Open(options, false, problem);
}

GameProcess::Result GameProcess::Run(const std::string& script, const std::vector<std::string>& extraArguments,
                                     const std::string& otherDataDir) const
{
    // The name depends only on the data directory, so two Run calls on one object must not
    // overlap: they would share the script and output files.
    const fs::path work = fs::path(dataDir).parent_path() / (fs::path(dataDir).filename().string() + "-io");
    fs::create_directories(work);
    std::ofstream(work / "script.txt") << script;

    // The order matters: the launcher must come before the program it starts, and the game's own
    // arguments after the game.
    std::vector<std::string> words = Launcher;
    words.push_back(binary);
    if (Headless)
        words.push_back("--headless");
    words.insert(words.end(), {"--data-dir", otherDataDir.empty() ? dataDir : otherDataDir});
    // The caller's own --script, if it gives one, stands for the script text; an empty text
    // gives none (a bot's run).
    if (!script.empty() && std::ranges::find(extraArguments, "--script") == extraArguments.end())
        words.insert(words.end(), {"--script", (work / "script.txt").string()});
    words.insert(words.end(), extraArguments.begin(), extraArguments.end());
    // Each word is quoted on its own, so spaces and shell characters reach the game unchanged; the
    // redirections are added outside the quotes so that the shell acts on them.
    std::string command;
    for (const std::string& word : words)
        command.append(Quote(word)).append(" ");
    command.append(">").append(Quote((work / "out.txt").string()));
    command.append(" 2>").append(Quote((work / "err.txt").string()));

    Result result;
    const int status = std::system(command.c_str());
    // The status is that of the shell. A shell that outlives a game ended by a signal reports 128
    // plus the signal's number, such as 139 for signal 11, so -1 is not the only sign of a crash
    // here.
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Out = ReadText(work / "out.txt");
    result.Err = ReadText(work / "err.txt");
    ParseDumps(result);
    fs::remove_all(work);
    return result;
}

GameProcess::Result GameProcess::RunHolding(const std::string& script, const std::function<void()>& meanwhile,
                                            const std::string& rest) const
{
    // The command is built without Launcher or the Headless member: this run is headless and under
    // the test's own user whatever they say.
    return RunOnPipe({binary, "--headless", "--data-dir", dataDir, "--script", "-"}, script,
                     [&](pid_t) { meanwhile(); }, rest);
}

GameProcess::Result GameProcess::RunSignalled(const std::string& script, const std::function<void(pid_t)>& meanwhile,
                                              const std::vector<std::string>& extraArguments) const
{
    std::vector<std::string> words = Launcher;
    words.push_back(binary);
    if (Headless)
        words.push_back("--headless");
    words.insert(words.end(), {"--data-dir", dataDir, "--script", "-"});
    words.insert(words.end(), extraArguments.begin(), extraArguments.end());
    // With no rest, RunOnPipe keeps the write end open until the game's output ends, so the game
    // sees no end of its script before then.
    return RunOnPipe(words, script, meanwhile, std::nullopt);
}

GameProcess::Result GameProcess::RunOnPipe(std::vector<std::string> words, const std::string& script,
                                           const std::function<void(pid_t)>& meanwhile,
                                           const std::optional<std::string>& rest) const
{
    // Errors go to a file because only standard output is read below; a second pipe that nobody
    // drained could fill up and block the game.
    const fs::path errors = fs::path(dataDir).parent_path() / (fs::path(dataDir).filename().string() + "-holding.txt");
    // These pointers lead into the strings of `words`, so the vector must not change until the
    // spawn is done.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // A game that ended early must fail the test, not kill it with the write that follows.
    ::signal(SIGPIPE, SIG_IGN);
    int input[2];
    int output[2];
    Result result;
    // Close-on-exec keeps the original pipe ends out of the child, while the copies made by dup2
    // below stay open in it. Otherwise the game would hold the write end of its own input and
    // never see the script end.
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
    {
        ADD_FAILURE() << "no pipes for the game";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    // The parent's copies of the child's ends are closed next; with output[1] still open here, the
    // reads below would never come to an end.
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    const auto send = [&](const std::string& text) {
        return ::write(input[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    };
    // Reads the game's output until a whole state line has come (or the output ends).
    const auto readUntilDump = [&] {
        char buffer[4096];
        while (true)
        {
            // Looks through all the output so far, since a state line may be split between reads:
            // after `STATE {"a"` there is no newline yet, and the next piece `:1}` with its
            // newline completes it.
            const auto at = result.Out.find("STATE ");
            if (at != std::string::npos && result.Out.find('\n', at) != std::string::npos)
                return true;
            const ssize_t got = ::read(output[0], buffer, sizeof buffer);
            if (got <= 0)
                return false;
            result.Out.append(buffer, static_cast<std::size_t>(got));
        }
    };
    // A failure here is only recorded, `meanwhile` is skipped, and the steps below still close the
    // pipes and reap the child.
    if (spawned != 0)
        ADD_FAILURE() << "the game cannot be started";
    else if (!send(script) || !readUntilDump())
        ADD_FAILURE() << "the game ended before it had run its first script";
    else
        meanwhile(pid);
    // Closing the pipe right after `rest` marks the script's end. The result of the send is not
    // checked, as the game may already have ended.
    if (rest)
    {
        send(*rest);
        ::close(input[1]);
    }
    // The output is drained before waitpid: a game blocked on a full pipe would never exit, and
    // the wait would never return.
    char buffer[4096];
    for (ssize_t got = 0; (got = ::read(output[0], buffer, sizeof buffer)) > 0;)
        result.Out.append(buffer, static_cast<std::size_t>(got));
    ::close(output[0]);
    if (!rest)
        ::close(input[1]);
    int status = 0;
    if (spawned == 0)
        ::waitpid(pid, &status, 0);
    // A game ended by a signal has not exited in the sense of WIFEXITED, so it gives -1, as does
    // one that was never started.
    result.ExitCode = spawned == 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Err = ReadText(errors);
    fs::remove(errors);
    ParseDumps(result);
    return result;
}

bool GameProcess::RunAsAnotherUser()
{
    if (::geteuid() != 0)
        return true;
    const std::string user = std::to_string(OtherUser);
    // Replaces any Launcher set before, and stays set even if the probe fails. Only Run and
    // RunSignalled use it.
    Launcher = {"setpriv", "--reuid=" + user, "--regid=" + user, "--clear-groups"};
    // Asking for the help text shows whether the other user can reach and execute the binary,
    // without touching a data directory.
    const std::string probe = "setpriv --reuid=" + user + " --regid=" + user + " --clear-groups " +
                              Quote(binary) + " --help > /dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

std::map<std::string, std::string> GameProcess::Snapshot() const
{
    std::map<std::string, std::string> snapshot;
    for (const auto& entry : fs::directory_iterator(dataDir))
    {
        // lstat describes a link itself rather than its target, so replacing a link shows up as a
        // new inode.
        struct stat info = {};
        ::lstat(entry.path().c_str(), &info);
        // The link test comes first because is_regular_file follows links. A subdirectory is not
        // entered; only its own inode and modification time stand for it.
        const std::string what = entry.is_symlink() ? "link to " + fs::read_symlink(entry.path()).string()
                                 : entry.is_regular_file() ? ReadText(entry.path())
                                                           : "(not a file)";
        // The bytes by their size and hash, so that a difference reads in a line.
        snapshot[entry.path().filename().string()] =
            std::to_string(what.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(what)) +
            ", inode " + std::to_string(info.st_ino) + ", mtime " + std::to_string(info.st_mtim.tv_sec) +
            "." + std::to_string(info.st_mtim.tv_nsec);
    }
    return snapshot;
}

namespace
{
// Starts `words` (the program first) with standard error going nowhere and standard output
// to `out`, or nowhere when it is -1. Returns the child's id, or -1 when it cannot start.
pid_t Spawn(std::vector<std::string> words, int out)
{
    // Unlike RunOnPipe, this uses posix_spawn without a PATH search, so the first word must be a
    // path to the program.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out >= 0)
        posix_spawn_file_actions_adddup2(&actions, out, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// A child that has already ended keeps its process id until it is reaped, so the kill cannot hit
// another process. Once the wait returns the game is gone, and the test can look at its data or
// run it again.
void KillAndReap(pid_t pid)
{
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}
} // namespace

std::vector<std::string> GameProcess::KillableRun(const std::string& script, const std::vector<std::string>& extraArguments) const
{
    std::ofstream(KillScriptPath()) << script;
    std::vector<std::string> words = {binary, "--headless", "--data-dir", dataDir, "--script", KillScriptPath()};
    words.insert(words.end(), extraArguments.begin(), extraArguments.end());
    return words;
}

std::string GameProcess::KillScriptPath() const
{
    // One fixed path per data directory, so killed runs of one object must follow one another;
    // each removes the script when it is done.
    return (fs::path(dataDir).parent_path() / (fs::path(dataDir).filename().string() + "-kill.txt")).string();
}

void GameProcess::RunKilledAfter(const std::string& script, const std::vector<std::string>& extraArguments,
                                 int milliseconds) const
{
    // Its output goes nowhere: only what it leaves on disk matters here.
    const pid_t pid = Spawn(KillableRun(script, extraArguments), -1);
    // ASSERT_GE returns from the function on failure, which matters here: passing -1 on to kill
    // would signal every process the user may reach.
    ASSERT_GE(pid, 0) << "the game cannot be started";
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    KillAndReap(pid);
    fs::remove(KillScriptPath());
}

bool GameProcess::RunKilledAfterLines(const std::string& script, const std::vector<std::string>& extraArguments,
                                      int lines) const
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
    {
        ADD_FAILURE() << "no pipe for the game's output";
        return false;
    }
    // Once the child has its copy, the parent closes its own write end; otherwise a game that
    // ended early would leave the read below waiting for ever.
    const pid_t pid = Spawn(KillableRun(script, extraArguments), pipeEnds[1]);
    ::close(pipeEnds[1]);
    if (pid < 0)
    {
        ::close(pipeEnds[0]);
        ADD_FAILURE() << "the game cannot be started";
        return false;
    }
    int seen = 0;
    char buffer[4096];
    while (seen < lines)
    {
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        // One read can bring several lines, so the count may pass the target: with `lines` at 2, a
        // piece holding three newlines ends the loop at 3.
        seen += static_cast<int>(std::count(buffer, buffer + got, '\n'));
    }
    // At once: whatever the game does after that line is where the kill lands.
    KillAndReap(pid);
    ::close(pipeEnds[0]);
    fs::remove(KillScriptPath());
    return seen >= lines;
}

namespace
{
void Store(const std::string& dataDir, const std::string& key, const std::function<int(sqlite3_stmt*)>& bindValue)
{
    sqlite3* db = nullptr;
    // Opening creates an empty database if there is none, and the prepare below then fails for
    // want of the prefs table; hence the need for an earlier run.
    ASSERT_EQ(sqlite3_open((dataDir + "/prefs.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?, ?)", -1, &statement, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // The callback must bind parameter 2, the value; SQLite counts parameters from 1, and the key
    // has taken the first.
    bindValue(statement);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}
} // namespace

void GameProcess::StoreReal(const std::string& key, double value) const
{
    Store(dataDir, key, [value](sqlite3_stmt* statement) { return sqlite3_bind_double(statement, 2, value); });
}

void GameProcess::StoreInt(const std::string& key, int value) const
{
    Store(dataDir, key, [value](sqlite3_stmt* statement) { return sqlite3_bind_int(statement, 2, value); });
}

std::optional<int> GameProcess::StoredInt(const std::string& key) const
{
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::optional<int> value;
    // Each step runs only if the one before it succeeded, and any failure leaves `value` empty.
    // Read-only mode keeps a missing database from being created. A stored text that is no number
    // reads as 0, not as nothing.
    if (sqlite3_open_v2((dataDir + "/prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int(statement, 0);
    // Both calls accept null, so they are right wherever the chain above stopped; a failed open
    // can still leave a handle that has to be closed.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

std::vector<std::string> GameProcess::AnalyticsEvents(bool withAdRevenue) const
{
    // A file that does not exist yet yields no lines, and so an empty list.
    std::ifstream file(dataDir + "/analytics.jsonl");
    std::vector<std::string> events;
    for (std::string line; std::getline(file, line);)
    {
        // Each line has to be a whole JSON object with a string under "event"; parse throws on a
        // partial line.
        std::string name = nlohmann::json::parse(line)["event"].get<std::string>();
        if (withAdRevenue || (name != "ad_impression" && name != "custom_ad_impression"))
            events.push_back(std::move(name));
    }
    return events;
}
