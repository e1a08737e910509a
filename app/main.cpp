#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/Bot.h"
#include "app/BotPlot.h"
#include "app/BotRecord.h"
#include "app/BotReport.h"
#include "app/CommandLine.h"
#include "app/Display.h"
#include "app/FrameStats.h"
#include "app/Game.h"
#include "app/HeadlessDriver.h"
#include "app/QuitSignal.h"
#include "app/ScriptReader.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "app/WindowDriver.h"
#include "engine/platform/AppPaths.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/GestureAudio.h"
#endif
#include "engine/platform/Log.h"
#include "engine/platform/LogSetup.h"
#include "engine/platform/Services.h"

namespace
{
#ifndef __EMSCRIPTEN__
// A headless run with neither a script nor --seconds plays this long and prints its state.
constexpr double DefaultHeadlessSeconds = 180.0;

// Runs the options' script, if any, on `driver`. False (after an error line) when the script
// cannot be read to its end.
bool RunScript(const CommandLine& options, FrameDriver& driver)
{
    if (options.Script.empty())
        return true;
    std::string problem;
    const auto script = ScriptReader::Open(options.Script, problem);
    if (script == nullptr)
    {
        Log::Error("Script " + Log::Quoted(options.Script) + " cannot be read (" + problem + ")");
        return false;
    }
    return ScriptRunner(driver, std::cout).Run(*script);
}

// The remote values given, as the report names the tuning.
std::string Tuning(const CommandLine& options)
{
    std::string tuning;
    if (!options.RemoteFile.empty())
        tuning = "file " + options.RemoteFile;
    for (const std::string& pair : options.Remote)
        tuning.append(tuning.empty() ? "" : ", ").append(pair);
    return tuning;
}

bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    if (file.flush())
        return true;
    Log::Error(Log::Quoted(path) + " cannot be written");
    return false;
}

// The bot's game on `driver`, then its report and chart where asked, and its short form on
// standard output (with the wall time it took, which the report leaves out).
int PlayBot(const CommandLine& options, FrameDriver& driver)
{
    BotRecord record;
    Bot bot(driver, *Bot::Find(options.Bot), options.Seed, record);
    const BotReport::Run run{options.Bot, options.Seed, options.Seconds.value_or(DefaultHeadlessSeconds), Tuning(options)};
    const auto start = std::chrono::steady_clock::now();
    bot.Play(run.Seconds);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    int exitCode = 0;
    if (!options.Report.empty() && !WriteText(options.Report, BotReport::Markdown(run, record)))
        exitCode = 1;
    if (!options.Plot.empty() && !WriteText(options.Plot, BotPlot::Svg(run, record)))
        exitCode = 1;
    char timing[160];
    std::snprintf(timing, sizeof timing, "BOT %s seed %u: %.0f s of game time in %.2f s of wall time (%.0f x)",
                  options.Bot.c_str(), static_cast<unsigned>(options.Seed), run.Seconds, wall,
                  wall > 0.0 ? run.Seconds / wall : 0.0);
    // A person at a terminal reads lines; a sweep reading the output stacks table rows.
    const bool toTerminal = ::isatty(STDOUT_FILENO) != 0;
    std::cout << timing << "\n"
              << (toTerminal ? BotReport::SummaryLines(run, record) : BotReport::Summary(run, record)) << std::flush;
    return exitCode;
}

// The exit code of a game that did not start on its data directory (Game::Open).
constexpr int RefusedExitCode = 3;

int RunHeadless(const CommandLine& options, FrameStats* stats)
{
    std::string problem;
    const auto started = Game::Open(options, false, problem);
    if (started == nullptr)
    {
        Log::Error(problem);
        return RefusedExitCode;
    }
    Game& game = *started;
    HeadlessDriver driver(game, stats, options.WindowSize);
    if (!options.Bot.empty())
        return PlayBot(options, driver);
    if (!RunScript(options, driver))
        return 2;
    if (options.Seconds || options.Script.empty())
    {
        driver.RunSeconds(options.Seconds.value_or(DefaultHeadlessSeconds));
        if (options.Script.empty())
            std::cout << "STATE " << StateDump::Build(game.GetEngine()).dump() << std::endl;
    }
    if (!options.Screenshot.empty())
        return driver.Screenshot(options.Screenshot) ? 0 : 1;
    return 0;
}

int RunWindow(const CommandLine& options, Display& display, FrameStats* stats)
{
    std::string problem;
    const auto started = Game::Open(options, true, problem);
    if (started == nullptr)
    {
        Log::Error(problem);
        // A player at the window reads it there; a run that drives itself (a script, a bot,
        // --seconds) has nobody to close the message, and its log says it.
        if (options.Script.empty() && options.Bot.empty() && !options.Seconds)
            display.ShowMessage("ROPELINE CANNOT START", problem);
        return RefusedExitCode;
    }
    Game& game = *started;
    WindowDriver driver(game, display, stats);
    if (!options.Bot.empty())
    {
        // The bot's ads end by themselves, as a script's do.
        driver.FollowScript();
        return PlayBot(options, driver);
    }
    if (!options.Script.empty())
    {
        // A scripted window runs the script, then its --seconds if given, then closes.
        driver.FollowScript();
        if (!RunScript(options, driver))
            return 2;
        if (options.Seconds)
            driver.Run(options.Seconds);
    }
    else
    {
        driver.Run(options.Seconds);
    }
    if (!options.Screenshot.empty())
        return driver.Screenshot(options.Screenshot) ? 0 : 1;
    return 0;
}

// The run the options ask for: in the window when there is a display, otherwise headless.
int Run(const CommandLine& options, FrameStats* stats)
{
    if (options.Headless)
        return RunHeadless(options, stats);
    std::string problem;
    const auto display = Display::Open(false, problem, options.WindowSize);
    if (display == nullptr)
    {
        Log::Info("No display available (" + problem + "); running the headless game");
        return RunHeadless(options, stats);
    }
    return RunWindow(options, *display, stats);
}

// The command line's run. A bot plays a first game in a directory of its own unless told
// where: never on the player's saves.
int RunOnDesktop(int argc, char** argv)
{
    // First, before SDL and before any thread: from here on a signal is a quit.
    QuitSignal::Install();
    // Made at the launch: the window's first frame is timed from here.
    FrameStats stats;
    int exitCode = 0;
    const auto options = CommandLine::Parse(argc, argv, exitCode);
    if (!options)
        return exitCode;
    if (!LogSetup::ToStandardError(options->LogFile))
        return 2;
    CommandLine run = *options;
    std::string botDirectory;
    if (!run.Bot.empty() && run.DataDir.empty())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ropeline-bot-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
        {
            Log::Error("No directory for the bot's game can be made in " + Log::Quoted(std::filesystem::temp_directory_path().string()));
            return 1;
        }
        botDirectory = run.DataDir = pattern;
        run.ThrowawayDataDir = true;
    }
    // Found before any thread starts: finding it may change the environment.
    if (run.DataDir.empty())
        run.DataDir = AppPaths::DefaultDataDirectory();
    exitCode = Run(run, options->FrameStats ? &stats : nullptr);
    if (const int signal = QuitSignal::Received())
        Log::Info(std::string("Quit on SIG") + ::sigabbrev_np(signal) + ", as on the window's close");
    if (!botDirectory.empty())
    {
        std::error_code ignored;
        std::filesystem::remove_all(botDirectory, ignored);
    }
    if (options->FrameStats)
        std::cout << stats.Line() << std::endl;
    return exitCode;
}

#else
// The browser's game lives as long as the page.
struct BrowserGame
{
    std::unique_ptr<Display> Screen;
    std::unique_ptr<Game> Play;
    std::unique_ptr<WindowDriver> Driver;
    // Every frame's wall time, the drawing included, as --frame-stats counts it.
    FrameStats Frames;
};
BrowserGame browser;

// In the browser the saves are IndexedDB's, under this directory.
constexpr const char* BrowserDataDirectory = "/data";

// Browsers let a page start audio only from a gesture, and a touchstart is not one, nor a
// mousedown that SDL's cancelled touch never produces. So the game's audio opens at the
// first event that does count (GestureAudio: an audio context made earlier stays suspended
// and warns on the console), and the context is resumed on each such event until it runs.
// Captured on the window, ahead of SDL's handlers; SDL keeps the context at
// Module.SDL2.audioContext once the audio is open.
void ResumeAudioOnGestures()
{
    EM_ASM({
        // A list without commas: the macro would split its argument at them.
        var gestures = 'touchend pointerup click keydown'.split(' ');
        var resume = function() {
            if (!(Module.SDL2 && Module.SDL2.audioContext))
                _ropeline_gesture();
            var context = Module.SDL2 && Module.SDL2.audioContext;
            if (!context)
                return;
            if (context.state === 'running') {
                gestures.forEach(function(name) { window.removeEventListener(name, resume, true); });
                return;
            }
            context.resume().then(resume, function() {});
        };
        gestures.forEach(function(name) { window.addEventListener(name, resume, true); });
    });
}

// Mounts the saves and loads them from IndexedDB; the game starts once they are there. From
// then on, four times a second and when the page is hidden or left, what changed goes back.
void RunInBrowser()
{
    ResumeAudioOnGestures();
    EM_ASM({
        FS.mkdir('/data');
        FS.mount(IDBFS, {}, '/data');
        var syncing = false;
        var save = function() {
            if (syncing)
                return;
            syncing = true;
            FS.syncfs(false, function(error) {
                syncing = false;
                if (error)
                    console.log('The saves cannot be written: ' + error);
            });
        };
        FS.syncfs(true, function(error) {
            if (error)
                console.log('The saves cannot be read: ' + error);
            _ropeline_start();
            setInterval(save, 250);
            // A hidden page runs no animation frame, so the game hears of it at once here
            // rather than from the window's events in its next frame, after the return.
            document.addEventListener('visibilitychange', function() {
                const hidden = document.visibilityState === 'hidden';
                _ropeline_page_hidden(hidden ? 1 : 0);
                if (hidden)
                    save();
            });
            window.addEventListener('pagehide', save);
        });
    });
}
#endif
} // namespace

#ifdef __EMSCRIPTEN__
// Called by the page once the saves are loaded: the game, in the page's canvas, one frame
// per animation frame.
extern "C" EMSCRIPTEN_KEEPALIVE void ropeline_start()
{
    CommandLine options;
    options.DataDir = BrowserDataDirectory;
    std::string problem;
    browser.Screen = Display::Open(false, problem);
    if (browser.Screen == nullptr)
    {
        Log::Error("The game cannot draw in this page: " + problem);
        return;
    }
    browser.Play = Game::Open(options, true, problem);
    if (browser.Play == nullptr)
    {
        Log::Error(problem);
        return;
    }
    browser.Driver = std::make_unique<WindowDriver>(*browser.Play, *browser.Screen, &browser.Frames);
    emscripten_set_main_loop([] { browser.Driver->RunFrame(); }, 0, false);
    // The page's tests wait for this line: waiting by running script in the page would count
    // as a gesture.
    Log::Info("The game runs in the page");
    // The page's loading screen stays up until now.
    EM_ASM({
        if (Module.onGameRunning)
            Module.onGameRunning();
    });
}

// Called by the page at a gesture while the game's audio is not open: it opens now (nothing
// before the game has started).
extern "C" EMSCRIPTEN_KEEPALIVE void ropeline_gesture()
{
    if (auto* audio = dynamic_cast<GestureAudio*>(&Services::Audio()))
        audio->Start();
}

// Called by the page when it is hidden (another tab, the browser minimised, a phone's home
// screen) and shown again, as a phone app goes to the background and comes back.
extern "C" EMSCRIPTEN_KEEPALIVE void ropeline_page_hidden(int hidden)
{
    if (browser.Driver == nullptr)
        return;
    if (hidden != 0)
        browser.Driver->Suspend();
    else
        browser.Driver->Resume();
}

// For the page's tests (UTF8ToString reads them; each valid until the next call): the state
// dump, as a script's `dump` prints it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ropeline_state()
{
    static std::string state;
    state = browser.Play != nullptr ? StateDump::Build(browser.Play->GetEngine()).dump() : "{}";
    return state.c_str();
}

// The frames so far as --frame-stats prints them: "FRAMES n=N p50=Xus p99=Yus max=Zus".
extern "C" EMSCRIPTEN_KEEPALIVE const char* ropeline_frame_stats()
{
    static std::string line;
    line = browser.Frames.Line();
    return line.c_str();
}
#endif

int main(int argc, char** argv)
{
#ifdef __EMSCRIPTEN__
    (void)argc;
    (void)argv;
    LogSetup::ToStandardError("");
    RunInBrowser();
    return 0;
#else
    return RunOnDesktop(argc, argv);
#endif
}
