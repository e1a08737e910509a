/*
 * Runs SqlitePrefsStore on real database files, covering what is kept across reopening, when a
 * write reaches the disk, and what opening does with a file that is locked, corrupt, missing its
 * directory or replaced by a link. The fixture's Open helper collects the reason for a refusal in
 * `problem`, while LogCapture shows whether an error was logged as well. Several tests go round
 * the store, with plain SQLite calls or file copies, to see or set up what the store itself would
 * not show. A file takes one open store at a time, so the tests close one, by scope or reset(),
 * before they reopen its file.
 */
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/platform/LogCapture.h"
#include "engine/platform/SqlitePrefsStore.h"

namespace
{
namespace fs = std::filesystem;

class SqlitePrefsStoreTest : public ::testing::Test
{
protected:
    SqlitePrefsStoreTest()
        : directory(fs::temp_directory_path() /
                    ("ropeline-prefs-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::remove_all(directory);
        // The store does not create a missing directory, so the fixture has to.
        fs::create_directories(directory);
    }
    ~SqlitePrefsStoreTest() override { fs::remove_all(directory); }

    std::string Path() const { return (directory / "prefs.db").string(); }
    // The store opened for writing; `problem` says why when there is none.
    std::unique_ptr<SqlitePrefsStore> Open(const std::string& path)
    {
        // Cleared first, so that a reason left by an earlier opening cannot be taken for this
        // one's.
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
        auto store = Open(Path());
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("PREF_MERGE_LEVEL", 7), 7) << "default on an unwritten key";
        store->SetInt("PREF_MERGE_LEVEL", 3);
        store->SetFloat("PREF_MONEY", 123.456f);
        // The smallest positive float, which storing through rounded text or a flush to zero would
        // lose.
        store->SetFloat("TINY", std::numeric_limits<float>::denorm_min());
        // A second write to the same key replaces the first: 4 is read back below, not 3.
        store->SetInt("PREF_MERGE_LEVEL", 4);
    }
    auto store = Open(Path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("PREF_MERGE_LEVEL", 0), 4);
    // Compared exactly, not nearly. SQLite keeps a real as a 64-bit double, which holds any 32-bit
    // float without loss.
    EXPECT_EQ(store->GetFloat("PREF_MONEY", 0.0f), 123.456f) << "the same 32-bit value";
    EXPECT_EQ(store->GetFloat("TINY", 0.0f), std::numeric_limits<float>::denorm_min());
    // 123.456 is not cut down to 123: a value of the other kind counts as no value.
    EXPECT_EQ(store->GetInt("PREF_MONEY", -1), -1) << "a real read as an integer gives the default";
    EXPECT_TRUE(store->HasKey("PREF_MONEY"));
    EXPECT_FALSE(store->HasKey("PREF_SOUND"));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SqlitePrefsStoreTest, EveryWriteIsCommittedAtOnce)
{
    auto writer = Open(Path());
    writer->SetInt("PREF_ADD_ROPE_LEVEL", 9);
    // What a crash of the game leaves at this moment (the files as they are, the store still
    // open) already holds the write: nothing waits for a close.
    const fs::path crashed = directory / "crashed";
    fs::create_directories(crashed);
    // In write-ahead mode a commit may stand in the "-wal" file alone, so both are copied. The
    // "-shm" file is an index that SQLite rebuilds from the log and is not needed. copy_file
    // throws if the log is missing.
    for (const char* suffix : {"", "-wal"})
        fs::copy_file(Path() + suffix, (crashed / "prefs.db").string() + suffix);
    // The copy is opened because the writer still holds the original, and a second store on that
    // would be refused.
    auto reader = Open((crashed / "prefs.db").string());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetInt("PREF_ADD_ROPE_LEVEL", 0), 9);
}

TEST_F(SqlitePrefsStoreTest, ASecondStoreOnAnOpenFileIsRefusedAndToldWhy)
{
    auto first = Open(Path());
    first->SetInt("PREF_MERGE_LEVEL", 2);
    EXPECT_EQ(Open(Path()), nullptr);
    EXPECT_NE(problem.find("locked"), std::string::npos) << problem;
    EXPECT_EQ(log.ErrorCount(), 0) << "the caller says what the game does then";
    // The refused opening must not have harmed the first store, which goes on writing.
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
        store->SetFloat("PREF_MONEY", static_cast<float>(i));
    EXPECT_EQ(store->GetFloat("PREF_MONEY", 0.0f), static_cast<float>(writes));

    // The file alone, without its log, holds the early writes once a checkpoint has run.
    float inFileAlone = 0.0f;
    // The fold need not be done when the last write returns, so the loop looks again up to 200
    // times, 10 ms apart: about two seconds before the test gives up.
    for (int attempt = 0; attempt < 200 && inFileAlone < SqlitePrefsStore::CheckpointFrames; ++attempt)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const fs::path copy = directory / "file-alone.db";
        fs::copy_file(Path(), copy, fs::copy_options::overwrite_existing);
        // SQLite would read a log lying beside the copy as part of it, and the value would then no
        // longer come from the file alone.
        fs::remove(copy.string() + "-wal");
        sqlite3* db = nullptr;
        sqlite3_stmt* read = nullptr;
        // A copy taken in the middle of a checkpoint may not be readable. The chain then stops,
        // the last value stands and the next round tries again.
        if (sqlite3_open(copy.c_str(), &db) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'PREF_MONEY'", -1, &read, nullptr) == SQLITE_OK &&
            sqlite3_step(read) == SQLITE_ROW)
            inFileAlone = static_cast<float>(sqlite3_column_double(read, 0));
        // The statement has to go before the connection, since sqlite3_close refuses while one is
        // open. Both calls accept null, so a failed step above needs no branch.
        sqlite3_finalize(read);
        sqlite3_close(db);
    }
    EXPECT_GE(inFileAlone, static_cast<float>(SqlitePrefsStore::CheckpointFrames));
    store.reset();
    EXPECT_EQ(Open(Path())->GetFloat("PREF_MONEY", 0.0f), static_cast<float>(writes));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SqlitePrefsStoreTest, ValuesOfAKindNoGameWritesReadAsTheDefault)
{
    {
        auto store = Open(Path());
        store->SetInt("PREF_ADD_ROPE_LEVEL", 5);
        store->SetFloat("PREF_MONEY", 42.5f);
    }
    // Rows no game wrote: a text and a null value read as the default.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
    // The values go in by position, key and then value. No store could be used for this, as its
    // setters write integers and floats.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('PREF_MERGE_LEVEL', 'seven'), ('PREF_SOUND', NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto store = Open(Path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("PREF_ADD_ROPE_LEVEL", 0), 5);
    EXPECT_EQ(store->GetFloat("PREF_MONEY", 0.0f), 42.5f);
    EXPECT_EQ(store->GetInt("PREF_MERGE_LEVEL", 3), 3) << "a text value reads as the default";
    EXPECT_EQ(store->GetInt("PREF_SOUND", 1), 1) << "a null value reads as the default";
    // A value of a foreign kind must not block its key for good: the next write puts an integer in
    // the same row.
    store->SetInt("PREF_MERGE_LEVEL", 6);
    EXPECT_EQ(store->GetInt("PREF_MERGE_LEVEL", 0), 6) << "the store's own write replaces the text";
    store.reset();
    EXPECT_EQ(Open(Path())->GetInt("PREF_MERGE_LEVEL", 0), 6);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SqlitePrefsStoreTest, ACorruptFileIsMovedAsideNeverDeletedAndTheGameStartsFresh)
{
    {
        std::ofstream garbage(Path(), std::ios::binary);
        // 4096 bytes of 'x' lack the header every SQLite file begins with, so this cannot be
        // opened as a database.
        garbage << std::string(4096, 'x');
    }
    auto store = Open(Path());
    ASSERT_NE(store, nullptr);
    // The default shows that the new store is empty, and the write that follows shows that it can
    // be used at once.
    EXPECT_EQ(store->GetFloat("PREF_MONEY", 15.0f), 15.0f);
    store->SetFloat("PREF_MONEY", 20.0f);
    EXPECT_EQ(store->GetFloat("PREF_MONEY", 0.0f), 20.0f);

    int asideFiles = 0;
    for (const auto& entry : fs::directory_iterator(directory))
    {
        // A log moved aside along with the database would carry the same prefix, so names with
        // "-wal" are not counted.
        if (entry.path().filename().string().starts_with("prefs.db.corrupt-") &&
            entry.path().string().find("-wal") == std::string::npos)
        {
            ++asideFiles;
            EXPECT_EQ(fs::file_size(entry.path()), 4096u) << "kept as it was";
        }
    }
    EXPECT_EQ(asideFiles, 1);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains(Path())) << "the error line names the file";
}

TEST_F(SqlitePrefsStoreTest, AMissingDirectoryGivesNoStoreAndSaysWhy)
{
    EXPECT_EQ(Open((directory / "missing" / "prefs.db").string()), nullptr);
    EXPECT_FALSE(problem.empty());
    // The reason goes back through `problem` and nothing is logged, which leaves the caller to
    // report it.
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SqlitePrefsStoreTest, ALinkAtTheDatabaseOrItsLogIsNeverFollowed)
{
    {
        // Saves a value the read-only openings below can look for. Leaving the scope closes the
        // store, so no log file stands where the links are to go.
        auto store = Open(Path());
        store->SetFloat("PREF_MONEY", 42.5f);
    }
    // Another program's database, which a link in the data directory leads to.
    const fs::path other = directory / "other.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes (text); INSERT INTO notes VALUES ('mine')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Reads the raw bytes without SQLite, since opening the database to check it could itself
    // change the file.
    const auto Bytes = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string otherBytes = Bytes(other);

    const struct
    {
        // The suffix added to the database's path: empty for the database itself, or one of the
        // two files SQLite keeps beside it.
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
        // The real database has to make room before a link can take its name. The side files are
        // absent after a clean close, so their links need no such move.
        if (std::string_view(c.Linked).empty())
            fs::rename(Path(), kept);
        fs::create_symlink(other, linked);

        EXPECT_EQ(Open(Path()), nullptr);
        EXPECT_NE(problem.find("link"), std::string::npos) << problem;
        const auto reader = SqlitePrefsStore::OpenForReading(Path());
        // With a link in place of the database there is nothing to read. With a link at a side
        // file the database is still the real one, and the saved 42.5 can be had from it alone.
        EXPECT_EQ(reader != nullptr, c.SavedStillRead);
        if (reader != nullptr)
        {
            EXPECT_EQ(reader->GetFloat("PREF_MONEY", 15.0f), 42.5f);
        }
        EXPECT_EQ(Bytes(other), otherBytes) << "what the link leads to is left as it was";
        // SQLite puts a log next to the database it opens, so one here would betray that the link
        // had been followed.
        EXPECT_FALSE(fs::exists(other.string() + "-wal"));

        // Removes the link, not its target, and puts the database back so that the next case
        // starts from the same state.
        fs::remove(linked);
        if (std::string_view(c.Linked).empty())
            fs::rename(kept, Path());
    }
}
