#include "engine/platform/SqlitePrefsStore.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include <sqlite3.h>

#include "engine/platform/CorruptFile.h"
#include "engine/platform/Log.h"

namespace
{
enum class eOpenResult
{
    OK,
    // Not a sound database: moved aside.
    CORRUPT,
    // A sound database, or something else, that holds no preferences of the game's: moved
    // aside too.
    NOT_OURS,
    // The store cannot be had now (locked, not writable, a failed read): left as it is, since
    // it may hold the player's game.
    UNAVAILABLE,
};

// The store's statements: what it reads when it opens, and how it writes a value.
constexpr const char* SelectAll = "SELECT key, value FROM prefs";
constexpr const char* Upsert = "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                               "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

bool Exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A failure of a database that may be the player's: moved aside only when it is not a sound
// database, never for a lock, a failed read or a full memory, which another run may not meet.
eOpenResult FailureOf(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? eOpenResult::CORRUPT
                                                                 : eOpenResult::UNAVAILABLE;
}

// The number of tables, indexes, views and triggers the database holds, in `objects`; the
// SQLite code of reading them.
int CountSchemaObjects(sqlite3* db, int& objects)
{
    sqlite3_stmt* count = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &count, nullptr);
    if (code == SQLITE_OK && (code = sqlite3_step(count)) == SQLITE_ROW)
    {
        objects = sqlite3_column_int(count, 0);
        code = SQLITE_OK;
    }
    sqlite3_finalize(count);
    return code;
}

// SQLITE_OK when the store's statements fit the database's prefs table; SQLITE_ERROR when
// there is no such table or it is of other columns; another code when it cannot be told.
int FitOfStatements(sqlite3* db)
{
    for (const char* sql : {SelectAll, Upsert})
    {
        sqlite3_stmt* statement = nullptr;
        const int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        sqlite3_finalize(statement);
        if (code != SQLITE_OK)
            return code;
    }
    return SQLITE_OK;
}

// Opens the file and readies the table. On failure `db` is closed and null.
eOpenResult TryOpen(const std::string& path, sqlite3*& db, std::string& problem)
{
    db = nullptr;
    // Something other than a file at the name (a directory, say) is nobody's preferences, and
    // SQLite could only fail on it, every run. A link is left to the opening, which refuses it.
    std::error_code error;
    const auto type = std::filesystem::symlink_status(path, error).type();
    if (!error && type != std::filesystem::file_type::regular && type != std::filesystem::file_type::symlink)
    {
        problem = "not a file";
        return eOpenResult::NOT_OURS;
    }
    // Never through a link: what it leads to is not this game's to write. The directory's
    // own path comes resolved (DiskDataFiles), so only a link at the file's name is met here.
    int code = sqlite3_open_v2(path.c_str(), &db,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    auto fail = [&](eOpenResult result) {
        if (db != nullptr && sqlite3_extended_errcode(db) == SQLITE_CANTOPEN_SYMLINK)
            problem = "it, or a directory on its path, is a link, and the store follows none";
        else
            problem = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close(db);
        db = nullptr;
        return result;
    };
    if (code != SQLITE_OK)
        return fail(eOpenResult::UNAVAILABLE);
    // SQLite opens a file the user may not write for reading, and says so only here.
    if (sqlite3_db_readonly(db, "main") == 1)
    {
        sqlite3_close(db);
        db = nullptr;
        problem = "the file cannot be written";
        return eOpenResult::UNAVAILABLE;
    }

    sqlite3_busy_timeout(db, 200);
    // One game owns its preferences: the file stays locked while it is open, so a write takes
    // no file locks of its own (they were most of its cost) and a second game on the same
    // data directory cannot interleave its writes. Set before the first read, so the log's
    // index lives in memory rather than in a shared file.
    // A new file gets small pages: each write puts one page into the log, and twelve values
    // fit in 512 bytes as well as in 4096, at an eighth of the copying and checksumming, and
    // with that much less for the checkpoint (every 1000 pages) to sync. A file that exists
    // keeps the size it has.
    if (!Exec(db, "PRAGMA locking_mode=EXCLUSIVE") || !Exec(db, "PRAGMA page_size=512"))
        return fail(eOpenResult::UNAVAILABLE);
    // The first read of the file is where an unreadable one shows itself, and another
    // program's lock. Nothing is written before the file is known for the game's: one moved
    // aside is kept as it was found.
    int objects = 0;
    code = CountSchemaObjects(db, objects);
    if (code != SQLITE_OK)
        return fail(FailureOf(code));

    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_step(check);
    const bool sound = code == SQLITE_ROW &&
                       std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (code != SQLITE_ROW)
        return fail(FailureOf(code));
    if (!sound)
        return fail(eOpenResult::CORRUPT);

    // A sound database that holds anything at all holds the store's table, as the store reads
    // and writes it, or it is another program's (or nobody's), not the player's preferences.
    // One that holds nothing (a new file, an empty one) is the store's, and gets its table.
    if (objects > 0)
    {
        code = FitOfStatements(db);
        if (code == SQLITE_ERROR)
        {
            sqlite3_close(db);
            db = nullptr;
            problem = "a database whose tables are not the game's";
            return eOpenResult::NOT_OURS;
        }
        if (code != SQLITE_OK)
            return fail(FailureOf(code));
    }
    code = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        return fail(FailureOf(code));
    // The value column has no declared type, so integers and reals keep their own kind.
    if (!Exec(db, "PRAGMA synchronous=NORMAL") ||
        (objects == 0 &&
         !Exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")))
        return fail(FailureOf(sqlite3_errcode(db)));
    return eOpenResult::OK;
}

// Keeps the broken file, or whatever stands in its place (and its journal files), for
// whoever wants to look at it; `what` says what it is.
void MoveAside(const std::string& path, const std::string& what)
{
    if (const auto aside = CorruptFile::MoveAside(path, {"-wal", "-shm"}))
        Log::Error("Preference database " + Log::Quoted(path) + " " + what + "; moved aside to " +
                   Log::Quoted(*aside) + " and starting with fresh preferences");
    else
        Log::Error("Preference database " + Log::Quoted(path) + " " + what + " and cannot be moved aside");
}
} // namespace

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::string& path, std::string& problem)
{
    // The log's files are opened by SQLite beside the database: a link planted at one of
    // their names would take the store's pages to another file.
    for (const char* suffix : {"-wal", "-shm"})
    {
        std::error_code error;
        if (std::filesystem::is_symlink(path + suffix, error))
        {
            problem = "a link stands at " + Log::Quoted(path + suffix) + ", and the store follows none";
            return nullptr;
        }
    }
    sqlite3* db = nullptr;
    eOpenResult result = TryOpen(path, db, problem);
    if (result == eOpenResult::CORRUPT || result == eOpenResult::NOT_OURS)
    {
        const std::string what =
            result == eOpenResult::CORRUPT ? "is corrupt" : "is not the game's (" + problem + ")";
        MoveAside(path, what);
        result = TryOpen(path, db, problem);
    }
    if (result != eOpenResult::OK)
        return nullptr;
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(db, path));
    if (!store->Prepare())
    {
        problem = sqlite3_errmsg(db);
        return nullptr;
    }
#ifndef __EMSCRIPTEN__
    // Checkpoints leave the frame: the hook replaces SQLite's own checkpoint after a commit.
    // In the browser, whose files are memory synced to IndexedDB apart, a checkpoint syncs
    // nothing, and SQLite's own runs after the commit (the browser build has no threads).
    store->checkpointer = std::make_unique<WalCheckpointer>(db);
    sqlite3_wal_hook(db, &SqlitePrefsStore::OnCommit, store.get());
#endif
    return store;
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::OpenForReading(const std::string& path)
{
    std::error_code error;
    if (std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::regular)
        return nullptr;
    // First as it is, its log read into memory (no shared index can be made beside it); then,
    // if that fails (another program holds it, or a link stands at the log's name), as an
    // unchanging file: what the last checkpoint left in it.
    for (const std::string& name : {path, "file:" + path + "?immutable=1"})
    {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                            nullptr) != SQLITE_OK ||
            !Exec(db, "PRAGMA locking_mode=EXCLUSIVE"))
        {
            sqlite3_close(db);
            continue;
        }
        std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(db, path));
        store->readOnly = true;
        if (store->Prepare())
            return store;
    }
    Log::Error("Preference database " + Log::Quoted(path) + " cannot be read; a new game is played, in memory only");
    return nullptr;
}

SqlitePrefsStore::SqlitePrefsStore(sqlite3* db, std::string path) : db(db), path(std::move(path)) {}

SqlitePrefsStore::~SqlitePrefsStore()
{
    checkpointer.reset();
    sqlite3_finalize(upsert);
    // The last connection to close folds the write-ahead log into the file by itself.
    sqlite3_close(db);
}

bool SqlitePrefsStore::Prepare()
{
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db, SelectAll, -1, &all, nullptr) != SQLITE_OK)
        return false;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(all)) == SQLITE_ROW)
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        const std::string_view key(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
        // A value of another kind (text, blob, null: not written by the game) reads as the
        // default, as it would from the file.
        switch (sqlite3_column_type(all, 1))
        {
        case SQLITE_INTEGER:
            values.SetInt(key, sqlite3_column_int(all, 1));
            break;
        case SQLITE_FLOAT:
            // The 8 bytes SQLite keeps. A real that a build of 32-bit money wrote holds that
            // float's exact value, and reads as it did then.
            values.SetDouble(key, sqlite3_column_double(all, 1));
            break;
        default:
            break;
        }
    }
    sqlite3_finalize(all);
    if (code != SQLITE_DONE)
        return false;
    return sqlite3_prepare_v2(db, Upsert, -1, &upsert, nullptr) == SQLITE_OK;
}

int SqlitePrefsStore::GetInt(std::string_view key, int defaultValue)
{
    return values.GetInt(key, defaultValue);
}

double SqlitePrefsStore::GetDouble(std::string_view key, double defaultValue)
{
    return values.GetDouble(key, defaultValue);
}

bool SqlitePrefsStore::HasKey(std::string_view key)
{
    return values.HasKey(key);
}

bool SqlitePrefsStore::SetInt(std::string_view key, int value)
{
    values.SetInt(key, value);
    return Write(key, value, true);
}

bool SqlitePrefsStore::SetDouble(std::string_view key, double value)
{
    values.SetDouble(key, value);
    return Write(key, value, false);
}

bool SqlitePrefsStore::Write(std::string_view key, double value, bool isInteger)
{
    // Whoever opened it for reading has said that changes are not kept: the copy in memory is
    // all that the run keeps, by design.
    if (readOnly)
        return true;
    const bool written = WriteRow(key, value, isInteger);
    NoteWrite(written);
    return written;
}

bool SqlitePrefsStore::SetAll(std::span<const Entry> entries)
{
    values.SetAll(entries);
    if (readOnly)
        return true;
    bool written = Exec(db, "BEGIN IMMEDIATE");
    for (const Entry& entry : entries)
    {
        if (!written)
            break;
        if (const int* whole = std::get_if<int>(&entry.Value))
            written = WriteRow(entry.Key, *whole, true);
        else
            written = WriteRow(entry.Key, std::get<double>(entry.Value), false);
    }
    written = written && Exec(db, "COMMIT");
    // Said while SQLite still holds the failure's message; then a transaction the failure
    // left open is rolled back, so the file keeps what it had.
    NoteWrite(written);
    if (!written && sqlite3_get_autocommit(db) == 0)
        Exec(db, "ROLLBACK");
    return written;
}

bool SqlitePrefsStore::WriteRow(std::string_view key, double value, bool isInteger)
{
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (isInteger)
        sqlite3_bind_int(upsert, 2, static_cast<int>(value));
    else
        sqlite3_bind_double(upsert, 2, value);
    const bool written = sqlite3_step(upsert) == SQLITE_DONE;
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    return written;
}

void SqlitePrefsStore::NoteWrite(bool written)
{
    if (!written)
        ReportWriteFailure();
    else if (std::exchange(isWriteFailing, false))
        Log::Info("Preference database " + Log::Quoted(path) + " is written again");
    if (checkpointer != nullptr && checkpointer->TakeFailure())
        ReportCheckpointFailure();
}

int SqlitePrefsStore::OnCommit(void* store, sqlite3*, const char*, int logFrames)
{
    if (logFrames >= CheckpointFrames)
        static_cast<SqlitePrefsStore*>(store)->checkpointer->Request();
    return SQLITE_OK;
}

void SqlitePrefsStore::Checkpoint()
{
    if (readOnly)
        return;
    if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
        ReportCheckpointFailure();
}

void SqlitePrefsStore::ReportWriteFailure()
{
    // A full disk fails the money's write at every payout: a run of failures is said once.
    if (std::exchange(isWriteFailing, true))
        return;
    Log::Error("Preference database " + Log::Quoted(path) + " write failed (" + sqlite3_errmsg(db) +
               "); the game goes on, and what it cannot store is kept in memory until a write succeeds");
}

void SqlitePrefsStore::ReportCheckpointFailure()
{
    // The log still holds every write: only the folding into the file waits. Said once a run.
    if (std::exchange(checkpointFailureReported, true))
        return;
    Log::Error("Preference database " + Log::Quoted(path) + " checkpoint failed (" + sqlite3_errmsg(db) +
               "); the game goes on, its writes kept in the log");
}
