/*
 * Exercises the SQLite preference store against real database files in a temporary directory. The
 * usual path is to open a store through the fixture, write, destroy the store, open the file again
 * and compare. Some tests go round the store and make or inspect the file with plain SQLite calls,
 * and others imitate a full disk with a file size limit. A captured log counts error lines, which
 * separates failures the store logs from refusals it hands back in `problem`. A store has to be
 * destroyed before its path is opened for writing again, because a second one is refused.
 */
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/platform/LogCapture.h"
#include "engine/platform/SqlitePrefsStore.h"
#include "support/FileSizeLimit.h"

namespace
{
namespace fs = std::filesystem;

// Gives a test an empty directory, the reason for the last refused opening and a capture of the
// log. Process id and test name keep directories of parallel runs apart. Stores are locals of the
// test bodies, so they are closed before the destructor removes their files.
class SqlitePrefsStoreTest : public ::testing::Test
{
protected:
    SqlitePrefsStoreTest()
        : directory(fs::temp_directory_path() /
                    ("ropeline-prefs-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        // A run that was killed can leave its directory behind, and process ids come round again;
        // old rows would break the checks on unwritten keys.
        fs::remove_all(directory);
        fs::create_directories(directory);
    }
    ~SqlitePrefsStoreTest() override { fs::remove_all(directory); }

    std::string Path() const { return (directory / "prefs.db").string(); }
    // The store opened for writing; `problem` says why when there is none.
    std::unique_ptr<SqlitePrefsStore> Open(const std::string& path)
    {
        // Cleared first, so that a text found afterwards belongs to this opening and not to an
        // earlier one.
        problem.clear();
        return SqlitePrefsStore::Open(path, problem);
    }

    fs::path directory;
    std::string problem;
    LogCapture log;
};
} // namespace

TEST_F(SqlitePrefsStoreTest, ValuesSurviveReopeningExactlyAndKeepTheirKind)
{
    {
        // The block ends the first store's life, and with it the lock that would make the second
        // opening fail.
        auto store = Open(Path());
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("PREF_MERGE_LEVEL", 7), 7) << "default on an unwritten key";
        store->SetInt("PREF_MERGE_LEVEL", 3);
        // Near 2.58e10 neighbouring floats are 2048 apart, so the half survives only if the value
        // stays a double all the way.
        store->SetDouble("PREF_MONEY", 2.58e10 + 0.5);
        // This and the next value lie outside a float's range at either end, so a detour through
        // 32 bits would lose both.
        store->SetDouble("TINY", std::numeric_limits<double>::denorm_min());
        store->SetDouble("HUGE", 1e300);
        store->SetInt("PREF_MERGE_LEVEL", 4);
    }
    auto store = Open(Path());
    ASSERT_NE(store, nullptr);
    // The result is 4 and not 3: a later write of a key replaces the earlier one.
    EXPECT_EQ(store->GetInt("PREF_MERGE_LEVEL", 0), 4);
    EXPECT_EQ(store->GetDouble("PREF_MONEY", 0.0), 2.58e10 + 0.5) << "the same 64-bit value, cents and all";
    EXPECT_EQ(store->GetDouble("TINY", 0.0), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(store->GetDouble("HUGE", 0.0), 1e300);
    EXPECT_EQ(store->GetInt("PREF_MONEY", -1), -1) << "a real read as an integer gives the default";
    EXPECT_TRUE(store->HasKey("PREF_MONEY"));
    EXPECT_FALSE(store->HasKey("PREF_SOUND"));
    EXPECT_EQ(log.ErrorCount(), 0);
}

// Widening a float is exact but not neat: 0.1f becomes about 0.10000000149, which is not the
// double 0.1. The store has to return the widened value and must not tidy it to the short decimal.
TEST_F(SqlitePrefsStoreTest, ARealThatAGameOfThirtyTwoBitMoneyStoredReadsAsExactlyThatFloat)
{
    // The file as such a game left it: its table, and each amount written as SQLite's real of
    // the float's value (the float widened to a double, as its write bound it).
    const float stored[] = {15.0f, 123.456f, 0.1f, 9.77e9f, 2.58e10f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min()};
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; "
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO prefs (key, value) VALUES (?1, ?2)", -1, &insert, nullptr),
              SQLITE_OK);
    for (std::size_t i = 0; i < std::size(stored); ++i)
    {
        const std::string key = "MONEY_" + std::to_string(i);
        // SQLITE_TRANSIENT makes SQLite copy the text. `key` dies at the end of the pass, while
        // the binding stays with the statement until the next one.
        sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 2, stored[i]);
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
        // A statement that has run must be reset before it takes new bindings; the old ones stay
        // until the next pass overwrites both.
        sqlite3_reset(insert);
    }
    // Finalized before the close, since sqlite3_close refuses with SQLITE_BUSY while a statement
    // is alive and the file would stay open.
    sqlite3_finalize(insert);
    sqlite3_close(db);

    auto store = Open(Path());
    ASSERT_NE(store, nullptr) << problem;
    for (std::size_t i = 0; i < std::size(stored); ++i)
    {
        // The default of -1.0 is none of the stored amounts, so a row that is missing or
        // unreadable cannot pass.
        EXPECT_EQ(store->GetDouble("MONEY_" + std::to_string(i), -1.0), static_cast<double>(stored[i]))
            << stored[i] << " reads as that float's own value, to the last bit";
    }
    EXPECT_EQ(log.ErrorCount(), 0) << "the file is the game's";
}

TEST_F(SqlitePrefsStoreTest, EveryWriteIsCommittedAtOnce)
{
    auto writer = Open(Path());
    writer->SetInt("PREF_ADD_ROPE_LEVEL", 9);
    // What a crash of the game leaves at this moment (the files as they are, the store still
    // open) already holds the write: nothing waits for a close.
    const fs::path crashed = directory / "crashed";
    fs::create_directories(crashed);
    // The write-ahead log is copied with the file because a fresh commit may stand only there. The
    // -shm file can be left out: SQLite rebuilds that index from the log.
    for (const char* suffix : {"", "-wal"})
        fs::copy_file(Path() + suffix, (crashed / "prefs.db").string() + suffix);
    // The copy is a different file, so the lock of the writer still open on the original does not
    // stop this opening.
    auto reader = Open((crashed / "prefs.db").string());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetInt("PREF_ADD_ROPE_LEVEL", 0), 9);
}

TEST_F(SqlitePrefsStoreTest,
       WritesAFullDiskRefusesAreHeldInMemoryWithOneErrorLineAndStoredOnceWritesGoThrough)
{
    auto store = Open(Path());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->SetDouble("PREF_MONEY", 1.0));
    // The log folded into the file and emptied: the next write has to grow it.
    store->Checkpoint();
    {
        const FileSizeLimit full(0);
        // Payouts 2 to 50 make 49 refused writes of one key. The last, 50, is what memory holds,
        // and the whole run adds one error line.
        for (int payout = 2; payout <= 50; ++payout)
            EXPECT_FALSE(store->SetDouble("PREF_MONEY", payout)) << "the write reports it";
        EXPECT_EQ(store->GetDouble("PREF_MONEY", 0.0), 50.0) << "the game reads what it holds";
    }
    EXPECT_EQ(log.ErrorCount(), 1) << "a run of failed writes costs one line, not one a payout";
    EXPECT_TRUE(log.Contains("write failed")) << "it says what failed";

    EXPECT_TRUE(store->SetDouble("PREF_MONEY", 51.0)) << "once the disk has room, writes go through";
    // The write that succeeds ends the run of failures, which is why the next refusal below is
    // logged afresh and brings the count to 2.
    EXPECT_TRUE(log.Contains("is written again"));
    store->Checkpoint();
    {
        const FileSizeLimit full(0);
        EXPECT_FALSE(store->SetInt("PREF_ADD_ROPE_LEVEL", 4));
    }
    EXPECT_EQ(log.ErrorCount(), 2) << "a new run of failures is said again";
    // The level 4 held in memory goes with the store: destroying it does not write the value,
    // although the disk has room again by now.
    store.reset();
    auto reopened = Open(Path());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetDouble("PREF_MONEY", 0.0), 51.0)
        << "the whole amount of the write that went through";
    EXPECT_FALSE(reopened->HasKey("PREF_ADD_ROPE_LEVEL")) << "a refused write never reached the file";
}

TEST_F(SqlitePrefsStoreTest, AWriteOfSeveralKeysIsOneCommitThatTheFileHoldsWholeOrNotAtAll)
{
    auto store = Open(Path());
    ASSERT_NE(store, nullptr) << problem;
    // The literal's type picks the kind that is stored: 40.5 goes in as a real and 1 as an
    // integer. The kind matters on reading, since GetInt gives its default for a real.
    const IPrefsStore::Entry before[] = {{"PREF_MONEY", 40.5}, {"PREF_PRESTIGE_EARNED", 25.5}, {"PREF_RUN", 1}};
    EXPECT_TRUE(store->SetAll(before));
    // What a crash leaves now holds every key of it.
    const fs::path crashed = directory / "crashed";
    fs::create_directories(crashed);
    for (const char* suffix : {"", "-wal"})
        fs::copy_file(Path() + suffix, (crashed / "prefs.db").string() + suffix);
    {
        auto reader = Open((crashed / "prefs.db").string());
        ASSERT_NE(reader, nullptr) << problem;
        EXPECT_EQ(reader->GetDouble("PREF_MONEY", 0.0), 40.5) << "the first key is in the file";
        EXPECT_EQ(reader->GetDouble("PREF_PRESTIGE_EARNED", 0.0), 25.5) << "and the second";
        EXPECT_EQ(reader->GetInt("PREF_RUN", 0), 1) << "and an integer beside the reals";
    }

    // The first commit is folded into the file before the disk fills, so the values found at the
    // end show whether the refused commit touched them.
    store->Checkpoint();
    {
        const FileSizeLimit full(0);
        const IPrefsStore::Entry after[] = {{"PREF_MONEY", 15.0}, {"PREF_PRESTIGE_EARNED", 0.0}, {"PREF_RUN", 2}};
        EXPECT_FALSE(store->SetAll(after)) << "a commit the disk refuses reports it";
        EXPECT_EQ(store->GetInt("PREF_RUN", 0), 2) << "the run holds the values in memory, as a single write's";
    }
    EXPECT_EQ(log.ErrorCount(), 1) << "one error line says so";
    // This success does not carry the held values along: memory has 15.0 for the money, yet the
    // file still gives 40.5 after reopening.
    EXPECT_TRUE(store->SetInt("PREF_SOUND", 0)) << "the refused commit left no transaction open behind it";
    store.reset();
    auto reopened = Open(Path());
    ASSERT_NE(reopened, nullptr) << problem;
    // The three values have to come back as the set 40.5, 25.5 and 1. A mix such as 15.0 with run
    // 1 would mean that a commit had been split.
    EXPECT_EQ(reopened->GetDouble("PREF_MONEY", 0.0), 40.5) << "none of the refused commit reached the file";
    EXPECT_EQ(reopened->GetDouble("PREF_PRESTIGE_EARNED", 0.0), 25.5) << "not its second key either";
    EXPECT_EQ(reopened->GetInt("PREF_RUN", 0), 1) << "nor its third";
    EXPECT_EQ(reopened->GetInt("PREF_SOUND", 1), 0) << "the write after it went through";
}

TEST_F(SqlitePrefsStoreTest, ASecondStoreOnAnOpenFileIsRefusedAndToldWhy)
{
    auto first = Open(Path());
    first->SetInt("PREF_MERGE_LEVEL", 2);
    // The lock is held for as long as the first store lives, not just during a write: its SetInt
    // has already finished here.
    EXPECT_EQ(Open(Path()), nullptr);
    EXPECT_NE(problem.find("locked"), std::string::npos) << problem;
    EXPECT_EQ(log.ErrorCount(), 0) << "the caller says what the game does then";
    for (const auto& entry : fs::directory_iterator(directory))
        EXPECT_FALSE(entry.path().filename().string().starts_with("prefs.db.corrupt-"))
            << "a database held by another is the player's still, and is not moved aside";
    // The refused opening must leave the first store able to write, so it writes once more before
    // the file is checked.
    first->SetInt("PREF_MERGE_LEVEL", 3);
    first.reset();
    EXPECT_EQ(Open(Path())->GetInt("PREF_MERGE_LEVEL", 0), 3) << "the first store's file is whole";
}

TEST_F(SqlitePrefsStoreTest, ALongRunsLogIsFoldedIntoTheFileWhileTheGameGoesOnWriting)
{
    auto store = Open(Path());
    ASSERT_NE(store, nullptr);
    // Money written at every payout of a long run: several checkpoints' worth of log pages.
    const int writes = 3 * SqlitePrefsStore::CheckpointFrames;
    for (int i = 1; i <= writes; ++i)
        store->SetDouble("PREF_MONEY", i);
    EXPECT_EQ(store->GetDouble("PREF_MONEY", 0.0), writes);

    // The file alone, without its log, holds the early writes once a checkpoint has run.
    double inFileAlone = 0.0;
    // The test has no signal for a finished checkpoint, so it polls: up to 200 tries with 10 ms
    // between them, about two seconds of waiting. The money equals the loop counter above, so the
    // value read tells how many writes the main file holds.
    for (int attempt = 0; attempt < 200 && inFileAlone < SqlitePrefsStore::CheckpointFrames; ++attempt)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const fs::path copy = directory / "file-alone.db";
        // Opening the original would read its log as well. A copy without the log shows just what
        // a checkpoint has moved into the file.
        fs::copy_file(Path(), copy, fs::copy_options::overwrite_existing);
        // A log left beside the copy by an earlier pass would not match the new bytes, and SQLite
        // might apply it to them.
        fs::remove(copy.string() + "-wal");
        sqlite3* db = nullptr;
        sqlite3_stmt* read = nullptr;
        // A copy taken while a checkpoint is writing may be inconsistent. If a step fails,
        // inFileAlone keeps its value and the next pass copies again.
        if (sqlite3_open(copy.c_str(), &db) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'PREF_MONEY'", -1, &read, nullptr) == SQLITE_OK &&
            sqlite3_step(read) == SQLITE_ROW)
            inFileAlone = sqlite3_column_double(read, 0);
        // Both this and sqlite3_close accept null, so a pass that failed early needs no cleanup of
        // its own. A failed sqlite3_open can still return a handle that has to be closed.
        sqlite3_finalize(read);
        sqlite3_close(db);
    }
    // A lower bound only, because the value depends on when the checkpoint ran; whatever came
    // later is still in the log.
    EXPECT_GE(inFileAlone, SqlitePrefsStore::CheckpointFrames);
    store.reset();
    EXPECT_EQ(Open(Path())->GetDouble("PREF_MONEY", 0.0), writes);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SqlitePrefsStoreTest, ValuesOfAKindNoGameWritesReadAsTheDefault)
{
    {
        auto store = Open(Path());
        store->SetInt("PREF_ADD_ROPE_LEVEL", 5);
        store->SetDouble("PREF_MONEY", 42.5);
    }
    // Rows no game wrote: a text and a null value read as the default.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
    // Neither key has been written by the store, so the plain INSERT meets no duplicate.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('PREF_MERGE_LEVEL', 'seven'), ('PREF_SOUND', NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto store = Open(Path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("PREF_ADD_ROPE_LEVEL", 0), 5);
    EXPECT_EQ(store->GetDouble("PREF_MONEY", 0.0), 42.5);
    // SQLite's own conversion would turn both 'seven' and NULL into 0. The defaults 3 and 1 show
    // that the store looks at the kind of a value and does not just convert it.
    EXPECT_EQ(store->GetInt("PREF_MERGE_LEVEL", 3), 3) << "a text value reads as the default";
    EXPECT_EQ(store->GetInt("PREF_SOUND", 1), 1) << "a null value reads as the default";
    store->SetInt("PREF_MERGE_LEVEL", 6);
    EXPECT_EQ(store->GetInt("PREF_MERGE_LEVEL", 0), 6) << "the store's own write replaces the text";
    store.reset();
    EXPECT_EQ(Open(Path())->GetInt("PREF_MERGE_LEVEL", 0), 6);
    EXPECT_EQ(log.ErrorCount(), 0);
}

namespace
{
// Runs `sql` on a database of its own at `path`, as another program would have made it.
void MakeDatabase(const fs::path& path, const char* sql)
{
    // A failed ASSERT here returns from this helper alone, so a caller has to check for fatal
    // failures itself.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

// What stands at `path`: a file's bytes, or a directory's names.
std::string Contents(const fs::path& path)
{
    if (fs::is_directory(path))
    {
        std::string names;
        // Entries come in no fixed order, and only names are taken. That is enough for the
        // directory case below, which holds a single file.
        for (const auto& entry : fs::directory_iterator(path))
            names += entry.path().filename().string() + "\n";
        return names;
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

TEST_F(SqlitePrefsStoreTest, WhatHoldsNoPreferencesOfTheGamesIsMovedAsideNeverDeletedAndTheGameStartsFresh)
{
    // What decides is whether something would be lost. Foreign content is moved aside, even a
    // table with the right column names but no unique key. The last two cases, an empty file and a
    // database whose one table was dropped, are taken over where they stand.
    const struct
    {
        const char* What;
        std::function<void(const fs::path& path)> Make;
        // Moved aside, with one error line; otherwise taken as the store's own, new.
        bool MovedAside;
        // What the error line says of it.
        const char* Said;
    } cases[] = {
        {"a file that is not a database",
         [](const fs::path& path) { std::ofstream(path, std::ios::binary) << std::string(4096, 'x'); }, true,
         "is corrupt"},
        {"a prefs table of other columns",
         [](const fs::path& path) {
             MakeDatabase(path, "CREATE TABLE prefs (name TEXT PRIMARY KEY, number); "
                                "INSERT INTO prefs VALUES ('a', 1)");
         },
         true, "a database whose tables are not the game's"},
        {"a prefs table with no key to write a value by",
         [](const fs::path& path) { MakeDatabase(path, "CREATE TABLE prefs (key, value)"); }, true,
         "a database whose tables are not the game's"},
        {"another program's tables and no prefs table",
         [](const fs::path& path)
         { MakeDatabase(path, "CREATE TABLE notes (text); INSERT INTO notes VALUES ('mine')"); },
         true, "a database whose tables are not the game's"},
        {"a directory",
         [](const fs::path& path) {
             fs::create_directory(path);
             std::ofstream(path / "inside.txt") << "kept";
         },
         true, "is not the game's (not a file)"},
        {"an empty file", [](const fs::path& path) { std::ofstream{path}; }, false, ""},
        {"a database with nothing in it",
         [](const fs::path& path) { MakeDatabase(path, "CREATE TABLE gone (x); DROP TABLE gone"); }, false,
         ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.What);
        // Starts from nothing, or files moved aside in one case would be counted in the next.
        fs::remove_all(directory);
        fs::create_directories(directory);
        // Turns a fatal failure inside MakeDatabase into the end of the test, which the ASSERT
        // there cannot do.
        ASSERT_NO_FATAL_FAILURE(c.Make(Path()));
        const std::string before = Contents(Path());
        // The capture runs through all the cases, so a case is judged by how far the count has
        // grown.
        const int errorsBefore = log.ErrorCount();
        {
            auto store = Open(Path());
            ASSERT_NE(store, nullptr) << problem;
            EXPECT_FALSE(store->HasKey("PREF_MONEY")) << "fresh preferences";
            store->SetDouble("PREF_MONEY", 20.0);
        }
        // The block above has closed the store, so the file is free again. The default 15.0
        // differs from 20.0 and cannot pass for the stored amount.
        EXPECT_EQ(Open(Path())->GetDouble("PREF_MONEY", 15.0), 20.0)
            << "the new store keeps what it is given";

        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(directory))
        {
            const std::string name = entry.path().filename().string();
            // The name goes on after this prefix, so it is matched by its start. A database's -wal
            // and -shm companions may share the prefix and are not counted as something else moved
            // aside.
            if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
                aside.push_back(entry.path());
        }
        // Fatal on purpose: aside[0] below needs the one element.
        ASSERT_EQ(aside.size(), c.MovedAside ? 1u : 0u);
        EXPECT_EQ(log.ErrorCount() - errorsBefore, c.MovedAside ? 1 : 0);
        if (c.MovedAside)
        {
            // Compared whole, not printed: a database's bytes would fill the screen.
            EXPECT_TRUE(Contents(aside[0]) == before) << "kept as it was found";
            EXPECT_TRUE(log.Contains("Preference database '" + Path() + "' "))
                << "the error line names the file";
            EXPECT_TRUE(log.Contains(c.Said)) << c.Said;
        }
    }
}

TEST_F(SqlitePrefsStoreTest, AMissingDirectoryGivesNoStoreAndSaysWhy)
{
    // SQLite creates a missing file but not a missing directory, and the store makes none either.
    // As with a locked file, the reason goes to the caller and not to the log.
    EXPECT_EQ(Open((directory / "missing" / "prefs.db").string()), nullptr);
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SqlitePrefsStoreTest, ALinkAtTheDatabaseOrItsLogIsNeverFollowed)
{
    {
        auto store = Open(Path());
        store->SetDouble("PREF_MONEY", 42.5);
    }
    // Another program's database, which a link in the data directory leads to.
    const fs::path other = directory / "other.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes (text); INSERT INTO notes VALUES ('mine')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const auto Bytes = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Taken before a link exists, as the measure for whether any opening below reached through to
    // this file.
    const std::string otherBytes = Bytes(other);

    const struct
    {
        // The suffix added to the database's path; an empty one puts the link at the database
        // itself.
        const char* Linked;
        // What a read-only opening still finds: the saved money, or nothing at all.
        bool SavedStillRead;
    } cases[] = {
        {"", false},
        {"-wal", true},
        {"-shm", true},
    };
    for (const auto& c : cases)
    {
        const std::string linked = Path() + c.Linked;
        SCOPED_TRACE(linked);
        const fs::path kept = directory / "kept.db";
        // The real database steps aside to free its name for the link and comes back at the end of
        // the pass, since the later cases read it.
        if (std::string_view(c.Linked).empty())
            fs::rename(Path(), kept);
        // This throws if the name is taken, so neither the store closed above nor an earlier case
        // may have left a -wal or -shm file.
        fs::create_symlink(other, linked);

        EXPECT_EQ(Open(Path()), nullptr);
        EXPECT_NE(problem.find("link"), std::string::npos) << problem;
        const auto reader = SqlitePrefsStore::OpenForReading(Path());
        EXPECT_EQ(reader != nullptr, c.SavedStillRead);
        if (reader != nullptr)
        {
            EXPECT_EQ(reader->GetDouble("PREF_MONEY", 15.0), 42.5);
            EXPECT_TRUE(reader->SetDouble("PREF_MONEY", 10.0))
                << "a store opened for reading keeps its writes in memory by design: none has failed";
            // The 10.0 lives in this reader alone: the -shm case, which runs after the -wal case,
            // again finds 42.5 in the file.
            EXPECT_EQ(reader->GetDouble("PREF_MONEY", 15.0), 10.0);
        }
        EXPECT_EQ(Bytes(other), otherBytes) << "what the link leads to is left as it was";
        EXPECT_FALSE(fs::exists(other.string() + "-wal"));

        // Removes the link itself and not the file it leads to, so other.db is there for the next
        // case.
        fs::remove(linked);
        if (std::string_view(c.Linked).empty())
            fs::rename(kept, Path());
    }
}
