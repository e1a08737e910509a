/*
 * Runs the game as a process of its own on directories that are held, linked, write-protected or
 * filled with foreign files, and judges it by exit code, state dumps, error text and the bytes
 * left behind. The usual path is to let the game make real saves, plant the obstacle, take a
 * snapshot, run the game with a purchase in its script, and compare. A later plain start then
 * often shows what truly reached the disk, since a dump alone only tells what the running game
 * believes. Order matters: the snapshot has to follow the planting and precede the run under test.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "support/GameProcess.h"

// Who may change the data directory: one game owns it; a second is refused; a game that
// cannot write its preferences plays the saved game in memory and changes nothing there.
namespace
{
namespace fs = std::filesystem;

// The exit code of a game that does not start on its data directory.
constexpr int Refused = 3;
// A stale temporary, as a game killed during a write of its layout leaves it.
constexpr const char* StaleTemporary = "InputReelSave0.json.tmp-Ab3dE9";

// An earlier game's saves: three reels bought, the money then set apart from any the game
// could have reached, and a write of the layout that a kill cut short.
void SaveThreeReels(const GameProcess& game)
{
    // A first short run lets the game make its own files; the money is then set between runs,
    // while no game is playing.
    ASSERT_EQ(game.Run("frames 2\n").ExitCode, 0);
    game.StoreReal("PREF_MONEY", 1000.0);
    // The frames after each press let one purchase be played before the next, and the dump comes
    // last so that it shows all three.
    const auto bought =
        game.Run("frames 2\npress add\nframes 3\npress add\nframes 3\npress add\nframes 3\ndump\n");
    ASSERT_EQ(bought.ExitCode, 0) << bought.Err;
    // The dump lists each reel by its level, so three zeros are three unmerged reels. A fault here
    // ends the set-up, and callers wrap it so that their test ends too.
    ASSERT_EQ(bought.Dumps.at(0)["line"]["reels"], nlohmann::json::array({0, 0, 0}));
    game.StoreReal("PREF_MONEY", 277.5);
    // JSON cut off inside a key. The stream is a temporary object, closed at the end of this
    // statement, so the bytes are on file before any snapshot. Whether this file survives tells
    // later whether a game acted as the directory's owner.
    std::ofstream(game.DataDir() + "/" + StaleTemporary) << R"({"InputReelGroups":[{"Ind)";
}

std::string Bytes(const fs::path& path)
{
    return GameProcess::ReadText(path.string());
}

// Another program's database: one table of its own, its journal not a write-ahead log.
void MakeOtherDatabase(const fs::path& path)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The doubled quote is SQL's way to write one quote inside a string.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes (text); INSERT INTO notes VALUES ('not the game''s')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the caller reads the file's bytes for comparison, so no open connection can
    // change them later.
    sqlite3_close(db);
}

// Moves on by one character after a hit, so overlapping hits count too: "aa" is found twice in
// "aaa". Tests compare the count with 1 to show that a message was given and not repeated.
std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A game that tries to buy a reel on `game`'s directory is refused before it reads or
// writes anything there.
void ExpectRefused(const GameProcess& game, const std::string& why)
{
    // Taken here and not by the caller, so that planted links, and whatever a game holding the
    // directory has written so far, belong to the state that must stay.
    const auto before = game.Snapshot();
    // The purchase is bait: a game that started after all would change the layout and the
    // preferences, and its dump would show.
    const auto run = game.Run("frames 2\npress add\nframes 3\ndump\n");
    EXPECT_EQ(run.ExitCode, Refused) << run.Err;
    EXPECT_TRUE(run.Dumps.empty()) << "the game never started";
    EXPECT_EQ(Occurrences(run.Err, why), 1u) << run.Err;
    EXPECT_NE(run.Err.find("has changed nothing there"), std::string::npos) << run.Err;
    // This covers the stale temporary as well: a refused game must not even tidy up.
    EXPECT_EQ(game.Snapshot(), before) << "no file of the directory was written, replaced, added or removed";
}
} // namespace

TEST(DataDirectoryRunTest, ASecondGameOnADirectoryAnotherGameHoldsIsRefusedAndChangesNothing)
{
    const struct
    {
        const char* What;
        bool Window;
    } cases[] = {
        {"a second headless game", false},
        {"a second game in a window", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.What);
        // Not const, because the callback below changes how the second game is launched.
        GameProcess game;
        ASSERT_NO_FATAL_FAILURE(SaveThreeReels(game));
        // The first game buys a fourth reel, waits while the second tries, then buys a fifth.
        const auto first = game.RunHolding(
            "frames 3\npress add\nframes 3\ndump\n",
            [&] {
                // The first game is already running, so these settings touch only the launch
                // inside ExpectRefused. They are put back before the callback returns, and the
                // later start is headless and direct again.
                game.Headless = !c.Window;
                // SDL's offscreen driver gives a window without a display. Leak detection is off
                // because in a sanitizer build a leak report could change the exit code and error
                // text that are checked.
                if (c.Window)
                    game.Launcher = {"env", "SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"};
                ExpectRefused(game, "Another game is running on the data directory '" + game.DataDir() + "'");
                game.Headless = true;
                game.Launcher.clear();
            },
            "press add\nframes 3\ndump\nquit\n");
        ASSERT_EQ(first.ExitCode, 0) << first.Err;
        ASSERT_EQ(first.Dumps.size(), 2u);
        // Five reels: three saved, one bought before the second game's try and one after it, so
        // the first game played on undisturbed.
        EXPECT_EQ(first.Dumps[1]["line"]["reels"], nlohmann::json::array({0, 0, 0, 0, 0}));

        const auto next = game.Run("frames 3\ndump\n");
        ASSERT_EQ(next.Dumps.size(), 1u) << next.Err;
        EXPECT_EQ(next.Dumps[0]["line"]["reels"], first.Dumps[1]["line"]["reels"])
            << "the ring the first game left, and no other";
        // The count lies in the preference database and the ring in the layout file, so this shows
        // that both files were saved to the same point.
        EXPECT_EQ(next.Dumps[0]["prefs"]["PREF_ADD_ROPE_LEVEL"], 5) << "its count matches the ring";
        EXPECT_EQ(next.Dumps[0]["money"], first.Dumps[1]["money"]);
    }
}

TEST(DataDirectoryRunTest, ALinkAtThePreferenceDatabaseIsNeverFollowed)
{
    const GameProcess game;
    ASSERT_NO_FATAL_FAILURE(SaveThreeReels(game));
    // The name is joined without a slash, which puts the file beside the data directory and not in
    // it. The snapshot does not cover it, so its bytes are compared separately and it is removed
    // by hand.
    const fs::path other = game.DataDir() + "-other.db";
    ASSERT_NO_FATAL_FAILURE(MakeOtherDatabase(other));
    const std::string otherBytes = Bytes(other);
    const fs::path saved = game.DataDir() + "-saved.db";
    // The real saves are moved out, not deleted, and the link takes their name; the directory then
    // holds a layout but no preference file of its own.
    fs::rename(game.DataDir() + "/prefs.db", saved);
    fs::create_symlink(other, game.DataDir() + "/prefs.db");

    ExpectRefused(game, "The preference database '" + game.DataDir() + "/prefs.db' is a link");
    EXPECT_EQ(Bytes(other), otherBytes)
        << "the other program's database has no table of the game's, no new journal";
    // SQLite names its log after the file a link leads to, so a game that had opened the link
    // would have left one here, outside the snapshot.
    EXPECT_FALSE(fs::exists(other.string() + "-wal"));
    fs::remove(other);
    fs::remove(saved);
}

TEST(DataDirectoryRunTest, APreferenceStoreThatCanBeReadButNotWrittenIsPlayedFromMemoryAndNothingIsWritten)
{
    enum class eUser
    {
        // The user running the test. The planted link alone has to keep the game from writing, so
        // file rights play no part in these cases.
        THIS_ONE,
        // Root writes anywhere: a read-only case runs the game as another user (and, where
        // that user cannot run the build, these cases come last and are skipped).
        ANOTHER,
    };
    const struct
    {
        const char* What;
        eUser User;
        // Makes the saves readable but not writable, by `game`'s user; the run then happens.
        std::function<void(GameProcess& game, const fs::path& victim)> Prepare;
    } cases[] = {
        {"a link planted at the log's name", eUser::THIS_ONE,
         [](GameProcess& game, const fs::path& victim)
         { fs::create_symlink(victim, game.DataDir() + "/prefs.db-wal"); }},
        {"a link planted at the log index's name", eUser::THIS_ONE,
         [](GameProcess& game, const fs::path& victim)
         { fs::create_symlink(victim, game.DataDir() + "/prefs.db-shm"); }},
        {"a directory that cannot be written", eUser::ANOTHER,
         [](GameProcess& game, const fs::path&) {
             // Group and others need the read right too, as the game may run under a user who does
             // not own these files.
             for (const auto& entry : fs::directory_iterator(game.DataDir()))
                 fs::permissions(entry.path(),
                                 fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             // The execute right stays, as without it no file inside could be opened by name.
             // Without the write right no entry can be made, renamed or removed, so neither a log
             // nor a new layout can appear.
             fs::permissions(game.DataDir(), fs::perms::owner_read | fs::perms::owner_exec |
                                                 fs::perms::group_read | fs::perms::group_exec |
                                                 fs::perms::others_read | fs::perms::others_exec);
         }},
        {"a preference file that cannot be written, in a directory that can", eUser::ANOTHER,
         [](GameProcess& game, const fs::path&) {
             // The directory and every file there the other user's, as if the game were theirs.
             if (::geteuid() == 0)
             {
                 // Only root can give files away, hence the check above. Without root the files
                 // keep their owner, and taking the write right from the one file is enough.
                 ASSERT_EQ(::lchown(game.DataDir().c_str(), GameProcess::OtherUser, GameProcess::OtherUser),
                           0);
                 // lchown changes an entry itself and would not follow a link to some other file.
                 for (const auto& entry : fs::directory_iterator(game.DataDir()))
                     ASSERT_EQ(::lchown(entry.path().c_str(), GameProcess::OtherUser, GameProcess::OtherUser),
                               0);
             }
             // Only this file loses its write right. The layout and the directory stay writable,
             // so a game that saved the ring without the matching preferences would be caught by
             // the snapshot.
             fs::permissions(game.DataDir() + "/prefs.db",
                             fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.What);
        GameProcess game;
        ASSERT_NO_FATAL_FAILURE(SaveThreeReels(game));
        // The skip returns from the whole test, not from this turn of the loop, so any case listed
        // after it would go unrun.
        if (c.User == eUser::ANOTHER && !game.RunAsAnotherUser())
            GTEST_SKIP() << "the game cannot be run as another user from where it was built";
        // Made in every case, even where no link leads to it, so that the checks below are the
        // same for all. It lies beside the data directory, as a sibling.
        const fs::path victim = game.DataDir() + "-victim";
        ASSERT_NO_FATAL_FAILURE(MakeOtherDatabase(victim));
        const std::string victimBytes = Bytes(victim);
        // An ASSERT inside the lambda leaves only the lambda; this wrapper turns its failure into
        // the end of the test.
        ASSERT_NO_FATAL_FAILURE(c.Prepare(game, victim));
        // After the preparation, so that the planted link counts as part of the state to be kept.
        const auto before = game.Snapshot();

        // It buys a reel, earns for half a minute, and quits.
        const auto run = game.Run("frames 3\ndump\npress add\nframes 3\ndump\nwait 30\ndump\n");
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        ASSERT_EQ(run.Dumps.size(), 3u) << run.Err;
        const auto& start = run.Dumps[0];
        // A new player starts with 15, so 277.5 can only have been read from the saved store.
        EXPECT_EQ(start["money"], 277.5) << "the saved money, not a new player's";
        EXPECT_EQ(start["firstGame"], false);
        EXPECT_EQ(start["tutorialActive"], false);
        EXPECT_EQ(start["prefs"]["PREF_ADD_ROPE_LEVEL"], 3);
        EXPECT_EQ(start["line"]["reels"], nlohmann::json::array({0, 0, 0}));
        EXPECT_EQ(run.Dumps[1]["line"]["reels"], nlohmann::json::array({0, 0, 0, 0}))
            << "the purchase is played";
        EXPECT_EQ(run.Dumps[1]["prefs"]["PREF_ADD_ROPE_LEVEL"], 4);
        EXPECT_EQ(run.Err.find("NOT SAVED"), std::string::npos)
            << "a run that keeps nothing by design makes its purchases, with nothing to tell";
        // Both dumps come after the purchase, so its price does not enter the comparison and the
        // difference is what the line earned.
        EXPECT_GT(run.Dumps[2]["money"].get<double>(), run.Dumps[1]["money"].get<double>())
            << "and the line earns";
        // One notice for the run, repeated neither at the purchase nor during the half minute of
        // earning.
        EXPECT_EQ(Occurrences(run.Err, "is read only for this run"), 1u) << run.Err;
        // The fourth reel and the earnings were thus in memory only, and the stale temporary still
        // lies there.
        EXPECT_EQ(game.Snapshot(), before)
            << "no file of the directory was written, replaced, added or removed";
        EXPECT_EQ(Bytes(victim), victimBytes) << "nothing went through the link";

        // Once the directory is the game's again, the next game owns it: the saves stand as
        // they were, and it clears the cut-short write away.
        fs::permissions(game.DataDir(), fs::perms::owner_all);
        fs::permissions(game.DataDir() + "/prefs.db", fs::perms::owner_read | fs::perms::owner_write);
        for (const char* log : {"/prefs.db-wal", "/prefs.db-shm"})
        {
            // is_symlink looks at the entry itself, so only a planted link is removed and a real
            // log would be left to SQLite. The removal takes the link, never its target.
            if (fs::is_symlink(game.DataDir() + log))
                fs::remove(game.DataDir() + log);
        }
        // A direct start again, whatever the case had put before the game's command.
        game.Launcher.clear();
        const auto next = game.Run("frames 3\ndump\n");
        ASSERT_EQ(next.Dumps.size(), 1u) << next.Err;
        // Again 277.5 and three reels: the purchase and the earnings of the run before are gone,
        // as they should be.
        EXPECT_EQ(next.Dumps[0]["money"], 277.5);
        EXPECT_EQ(next.Dumps[0]["line"]["reels"], nlohmann::json::array({0, 0, 0}));
        EXPECT_EQ(next.Dumps[0]["prefs"]["PREF_ADD_ROPE_LEVEL"], 3);
        EXPECT_FALSE(fs::exists(game.DataDir() + "/" + StaleTemporary)) << "removed by the owner";
        fs::remove(victim);
    }
}

TEST(DataDirectoryRunTest, AProgramReadingThePreferenceDatabaseLeavesTheGameReadingItToo)
{
    const GameProcess game;
    ASSERT_NO_FATAL_FAILURE(SaveThreeReels(game));
    // A reader in the middle of a read, so that the game cannot have the file to itself. It
    // is a process of its own: this one reads the file for its snapshots, and closing any
    // descriptor of a file lets go of every lock the process holds on it.
    int ready[2];
    // `ready` carries one byte from the reader once its read has begun; `finish` carries one back
    // to let it end.
    int finish[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(finish), 0);
    const pid_t reader = ::fork();
    ASSERT_GE(reader, 0);
    if (reader == 0)
    {
        sqlite3* db = nullptr;
        char signal = 0;
        // BEGIN alone takes no lock in SQLite. The SELECT starts the read, and the open
        // transaction holds it until the COMMIT.
        const bool reading =
            sqlite3_open((game.DataDir() + "/prefs.db").c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db, "BEGIN; SELECT count(*) FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
        // The reader reports, then blocks here with its transaction open until the test releases
        // it. It leaves by _exit, so the child runs none of the test program's exit handlers and
        // does not flush output buffers copied by the fork.
        if (!reading || ::write(ready[1], "r", 1) != 1 || ::read(finish[0], &signal, 1) != 1)
            ::_exit(1);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ::_exit(0);
    }
    char signal = 0;
    // Blocks until the reader holds its lock. The snapshot has to wait for this, since opening the
    // database may itself add log files beside it.
    ASSERT_EQ(::read(ready[0], &signal, 1), 1) << "the reader has begun its read";
    const auto before = game.Snapshot();

    const auto run = game.Run("frames 3\ndump\npress add\nframes 3\ndump\n");
    // Before the reader's end, which folds its log away.
    const auto after = game.Snapshot();
    // Sent only after the game has ended and the second snapshot is taken, so the lock spans the
    // whole run.
    ASSERT_EQ(::write(finish[1], "f", 1), 1);
    int status = 0;
    ::waitpid(reader, &status, 0);
    for (const int end : {ready[0], ready[1], finish[0], finish[1]})
        ::close(end);
    // Code 0 means that the reader both began its read and got its release, so the game did meet a
    // database in use.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reader read to its end";
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    ASSERT_EQ(run.Dumps.size(), 2u) << run.Err;
    EXPECT_EQ(run.Dumps[0]["money"], 277.5) << "the saved money, not a new player's";
    EXPECT_EQ(run.Dumps[0]["line"]["reels"], nlohmann::json::array({0, 0, 0}));
    // The purchase is played although it cannot be stored; the equal snapshots below show that it
    // stayed in memory.
    EXPECT_EQ(run.Dumps[1]["line"]["reels"], nlohmann::json::array({0, 0, 0, 0}));
    EXPECT_EQ(Occurrences(run.Err, "is read only for this run"), 1u) << run.Err;
    // This is SQLite's own text for a busy database, passed on in the game's notice.
    EXPECT_NE(run.Err.find("database is locked"), std::string::npos) << "the line says why";
    EXPECT_EQ(after, before) << "no file of the directory was written, replaced, added or removed";
}

TEST(DataDirectoryRunTest, LinksOnTheWayToTheDirectoryAreFollowedAndOnlyALinkAtTheGamesOwnFilesIsRefused)
{
    enum class eSecondStart
    {
        // The first start's money and reel are there.
        KEPT,
        // The game does not start (exit code 3).
        REFUSED,
        // The saved game is played from memory, and nothing is written.
        READ_ONLY,
    };
    const struct
    {
        const char* What;
        // Lays out links under `root` and gives the data directory to run on.
        std::function<fs::path(const fs::path& root)> Arrange;
        // Between the two starts, on the directory's real place.
        std::function<void(const fs::path& real, const fs::path& victim)> Plant;
        // A link at the database's own name stops the start, one at the log's name only makes the
        // run read only, and links higher up the path change nothing.
        eSecondStart Second;
    } cases[] = {
        {"the directory itself a link",
         [](const fs::path& root) {
             // The files live in "real", while the game is given only the name "saves".
             fs::create_directories(root / "real");
             fs::create_directory_symlink(root / "real", root / "saves");
             return root / "saves";
         },
         [](const fs::path&, const fs::path&) {}, eSecondStart::KEPT},
        {"a parent of the directory a link, the directory made by the game",
         [](const fs::path& root) {
             fs::create_directories(root / "real");
             fs::create_directory_symlink(root / "real", root / "home");
             // Nothing exists yet below "home". The game has to make both directories through the
             // link, so they end up under "real".
             return root / "home" / "share" / "ropeline";
         },
         [](const fs::path&, const fs::path&) {}, eSecondStart::KEPT},
        {"a link planted at the preference database's name",
         [](const fs::path& root) { return root / "real"; },
         [](const fs::path& real, const fs::path& victim) {
             // Moved to the parent, out of the directory the game looks at, before the link takes
             // the name.
             fs::rename(real / "prefs.db", real.parent_path() / "saved.db");
             fs::create_symlink(victim, real / "prefs.db");
         },
         eSecondStart::REFUSED},
        {"a link planted at the log's name, in a directory reached through a link",
         [](const fs::path& root) {
             // Both kinds of link at once: the one on the way has to be followed while the one at
             // the log's name is not.
             fs::create_directories(root / "real");
             fs::create_directory_symlink(root / "real", root / "saves");
             return root / "saves";
         },
         [](const fs::path& real, const fs::path& victim)
         { fs::create_symlink(victim, real / "prefs.db-wal"); },
         eSecondStart::READ_ONLY},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.What);
        const GameProcess game;
        const fs::path dataDir = c.Arrange(game.DataDir());
        const std::string buy = "frames 2\npress add\nframes 3\ndump\n";
        // The third argument runs the game on the arranged path in place of the directory `game`
        // made, which here serves only as the root around it.
        const auto first = game.Run(buy, {}, dataDir.string());
        ASSERT_EQ(first.ExitCode, 0) << first.Err;
        ASSERT_EQ(first.Dumps.size(), 1u) << first.Err;
        EXPECT_EQ(first.Dumps[0]["line"]["reels"], nlohmann::json::array({0}))
            << "the first start bought a reel";
        // A new player has 15 and earns little in these few frames, so anything below 15 shows
        // that the price was taken.
        EXPECT_LT(first.Dumps[0]["money"].get<double>(), 15.0) << "and paid for it";
        EXPECT_EQ(first.Err.find("[error]"), std::string::npos)
            << "the first start has nothing to say\n" << first.Err;
        // Resolved only after the first start, since in one case the game itself makes the last
        // directories of the path.
        const fs::path real = fs::canonical(dataDir);
        EXPECT_TRUE(fs::is_regular_file(real / "prefs.db"))
            << "the saves are in the directory the links lead to";
        EXPECT_TRUE(fs::is_regular_file(real / "InputReelSave0.json"));

        // Lies under the root but outside the real data directory, so the game has no reason to
        // touch it except through a planted link.
        const fs::path victim = game.DataDir() + "/victim.db";
        ASSERT_NO_FATAL_FAILURE(MakeOtherDatabase(victim));
        const std::string victimBytes = Bytes(victim);
        c.Plant(real, victim);
        // A dump before the purchase shows what was loaded and the one after it what was bought,
        // so a started game gives two.
        const auto second = game.Run("frames 3\ndump\n" + buy, {}, dataDir.string());
        EXPECT_EQ(Bytes(victim), victimBytes) << "nothing went through a link at the game's own names";
        if (c.Second == eSecondStart::REFUSED)
        {
            EXPECT_EQ(second.ExitCode, Refused) << second.Err;
            EXPECT_TRUE(second.Dumps.empty()) << "the game never started";
            const std::string said =
                "The preference database '" + (real / "prefs.db").string() + "' is a link";
            EXPECT_NE(second.Err.find(said), std::string::npos) << second.Err;
            // A refused game played nothing, so there is no purchase to look for in a third start.
            continue;
        }
        ASSERT_EQ(second.ExitCode, 0) << second.Err;
        ASSERT_EQ(second.Dumps.size(), 2u) << second.Err;
        EXPECT_EQ(second.Dumps[0]["firstGame"], false) << "the same player";
        EXPECT_EQ(second.Dumps[0]["money"], first.Dumps[0]["money"]) << "the money the first start left";
        EXPECT_EQ(second.Dumps[0]["line"]["reels"], nlohmann::json::array({0}));
        const bool readOnly = c.Second == eSecondStart::READ_ONLY;
        EXPECT_EQ(Occurrences(second.Err, "is read only for this run"), readOnly ? 1u : 0u) << second.Err;
        if (readOnly)
        {
            // The notice names the file's real place, not the path through "saves" that the run
            // was given.
            const std::string why = "a link stands at '" + (real / "prefs.db-wal").string() + "'";
            EXPECT_NE(second.Err.find(why), std::string::npos) << "the line says why\n" << second.Err;
        }

        // What the second start bought is kept in turn, or, read only, is not.
        const auto third = game.Run("frames 3\ndump\n", {}, dataDir.string());
        ASSERT_EQ(third.Dumps.size(), 1u) << third.Err;
        // If kept, the third start opens with the money left after the second purchase; if read
        // only, with what the first start left, as though the second had never been.
        EXPECT_EQ(third.Dumps[0]["money"],
                  c.Second == eSecondStart::KEPT ? second.Dumps[1]["money"] : first.Dumps[0]["money"]);
    }
}

TEST(DataDirectoryRunTest, APreferenceFileThatIsNotTheGamesIsMovedAsideAndTheNewGameIsKept)
{
    const struct
    {
        const char* What;
        std::function<void(const fs::path& path)> Make;
    } cases[] = {
        {"a prefs table of other columns",
         [](const fs::path& path) {
             // The table has the name the game uses but other columns, so finding a table called
             // prefs is not enough to accept the file.
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
             const char* sql = "CREATE TABLE prefs (name TEXT PRIMARY KEY, number)";
             ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
             sqlite3_close(db);
         }},
        {"another program's database", [](const fs::path& path) { MakeOtherDatabase(path); }},
        {"a directory", [](const fs::path& path) { fs::create_directory(path); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.What);
        const GameProcess game;
        // Planted before any start, so there are no earlier saves, and whatever the second start
        // finds was written by the first.
        ASSERT_NO_FATAL_FAILURE(c.Make(game.DataDir() + "/prefs.db"));
        const auto first = game.Run("frames 2\ndump\npress add\nframes 3\ndump\n");
        ASSERT_EQ(first.ExitCode, 0) << first.Err;
        ASSERT_EQ(first.Dumps.size(), 2u) << first.Err;
        EXPECT_EQ(first.Dumps[0]["firstGame"], true) << "a new player";
        EXPECT_EQ(first.Dumps[0]["money"], 15.0);
        EXPECT_EQ(Occurrences(first.Err, "[error]"), 1u) << first.Err;
        // The text stops at "corrupt-" because the rest of the name is left open. The one error
        // counted above has to be this one.
        const std::string moved = "moved aside to '" + game.DataDir() + "/prefs.db.corrupt-";
        EXPECT_EQ(Occurrences(first.Err, moved), 1u) << first.Err;
        EXPECT_EQ(first.Err.find("read only"), std::string::npos) << "the new game is the directory's owner";

        // Shows that the new store really reached the disk: the money after the purchase and a
        // rope count of 1 come back, and with no error the file was not moved aside a second time.
        const auto second = game.Run("frames 2\ndump\n");
        ASSERT_EQ(second.Dumps.size(), 1u) << second.Err;
        EXPECT_EQ(second.Dumps[0]["firstGame"], false) << "the first start's player, not a new one again";
        EXPECT_EQ(second.Dumps[0]["money"], first.Dumps[1]["money"]);
        EXPECT_EQ(second.Dumps[0]["prefs"]["PREF_ADD_ROPE_LEVEL"], 1);
        EXPECT_EQ(second.Err.find("[error]"), std::string::npos) << second.Err;
    }
}
