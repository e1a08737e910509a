#pragma once

#include <memory>
#include <string>

#include "engine/platform/IPrefsStore.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/WalCheckpointer.h"

struct sqlite3;
struct sqlite3_stmt;

// The preference store in one SQLite file, one row per key. Every value is loaded into memory
// when the file is opened and reads are answered from there: the game reads its levels
// several times a frame, and a SELECT each time cost more than the rest of the frame. Writes
// go through at once: WAL journal with synchronous=NORMAL, each write its own transaction,
// so it survives a crash of the game without an fsync on the frame; Checkpoint folds the log
// into the file at once; in between, a thread of its own folds it in whenever it has grown by
// CheckpointFrames pages. The file is locked for as long as the store is open: a second
// store on it cannot be opened meanwhile. The store follows no link: not at the database's
// name, nor at its log's ("-wal", "-shm"), nor on the path to them, so a path is given to it
// with its directory resolved (as DiskDataFiles::PathOf gives it).
class SqlitePrefsStore : public IPrefsStore
{
public:
    // Opens (or creates) the database at `path` to write it. What stands there and holds no
    // preferences of the game's is moved aside to "<path>.corrupt-<seconds since epoch>"
    // (never deleted) with one error line, and a fresh database is created: a file that is
    // not a sound database, a sound one whose tables are not the store's (another program's,
    // or a prefs table of other columns), anything but a file (a directory). A database with
    // nothing in it, an empty file included, is the store's, and new. Returns nullptr, with
    // `problem` set and nothing moved, when the store cannot be had there for writing now:
    // the directory or the file cannot be written, another program holds the file, a read
    // fails, a link stands at one of its names.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::string& path, std::string& problem);
    // The preferences saved where they cannot be written: read as they are (or, when the
    // log cannot be read, as the last checkpoint left them), and writes change the copy in
    // memory only, silently: the caller says once that nothing is kept. nullptr when there is
    // no such file (a link is none), or, after one error line, when it cannot be read.
    static std::unique_ptr<SqlitePrefsStore> OpenForReading(const std::string& path);

    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;
    ~SqlitePrefsStore() override;

    int GetInt(std::string_view key, int defaultValue) override;
    // False when the file cannot take the write (a full disk): the value is held in memory all
    // the same, and a run of such failures costs one error line, its end one info line. A
    // store opened for reading keeps its writes in memory only, by design, and says true.
    bool SetInt(std::string_view key, int value) override;
    double GetDouble(std::string_view key, double defaultValue) override;
    bool SetDouble(std::string_view key, double value) override;
    // One transaction: every entry is committed, or (false, rolled back) none.
    bool SetAll(std::span<const Entry> entries) override;
    bool HasKey(std::string_view key) override;
    void Checkpoint() override;

    const std::string& Path() const { return path; }

    // Log pages after which a checkpoint is asked for (SQLite's own default).
    static constexpr int CheckpointFrames = 1000;

private:
    SqlitePrefsStore(sqlite3* db, std::string path);
    // Readies the write statement and loads every row into `values`.
    bool Prepare();
    bool Write(std::string_view key, double value, bool isInteger);
    // One upsert, in the transaction that is open (its own when none is); false when it
    // failed.
    bool WriteRow(std::string_view key, double value, bool isInteger);
    // After a write: a failure starts a run of them (one error line), a success ends one.
    void NoteWrite(bool written);
    void ReportWriteFailure();
    void ReportCheckpointFailure();
    // SQLite's hook after each commit, with the number of pages in the log.
    static int OnCommit(void* store, sqlite3* db, const char* name, int logFrames);

    sqlite3* db;
    std::string path;
    // What the file holds (or, after a failed write, what it should hold).
    MemoryPrefsStore values;
    sqlite3_stmt* upsert = nullptr;
    // Whether the last write failed: the first failure of a run of them is reported.
    bool isWriteFailing = false;
    bool checkpointFailureReported = false;
    bool readOnly = false;
    // Declared last: stopped before the connection closes.
    std::unique_ptr<WalCheckpointer> checkpointer;
};
