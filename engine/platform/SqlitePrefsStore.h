#pragma once

#include <memory>
#include <string>

#include "engine/platform/IPrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

// The preference store in one SQLite file, one row per key. WAL journal with
// synchronous=NORMAL: each write is its own transaction and survives a crash of the game
// without an fsync on the frame; Checkpoint folds the log into the file.
class SqlitePrefsStore : public IPrefsStore
{
public:
    // Opens (or creates) the database at `path`. A file that is not a sound database is
    // moved aside to "<path>.corrupt-<seconds since epoch>" (never deleted) with one error
    // line, and a fresh one is created. Returns nullptr, after one error line, when no
    // database can be had there at all (for example an unwritable directory).
    static std::unique_ptr<SqlitePrefsStore> Open(const std::string& path);

    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;
    ~SqlitePrefsStore() override;

    int GetInt(std::string_view key, int defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    void SetFloat(std::string_view key, float value) override;
    bool HasKey(std::string_view key) override;
    void Checkpoint() override;

    const std::string& Path() const { return path; }

private:
    SqlitePrefsStore(sqlite3* db, std::string path);
    bool Prepare();
    // The row of `key` is left on the select statement when this returns true.
    bool Find(std::string_view key);
    void Write(std::string_view key, double value, bool isInteger);
    void ReportWriteFailure(const char* what);

    sqlite3* db;
    std::string path;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    bool writeFailureReported = false;
};
