#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

struct sqlite3;

// Folds a database's write-ahead log back into its file on a thread of its own, so that the
// two fsyncs of a checkpoint (milliseconds, more on a busy disk) are not spent in a frame.
// It shares the writer's connection, whose own lock keeps the two apart: a write that comes
// during a checkpoint waits for it, and one between checkpoints does not.
class WalCheckpointer
{
public:
    explicit WalCheckpointer(sqlite3* db);
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;
    // Lets a running checkpoint end, then stops the thread.
    ~WalCheckpointer();

    // Never waits: the thread checkpoints as soon as it can (several requests meanwhile make
    // one checkpoint).
    void Request();
    // True once a checkpoint has failed since the last call (the writer reports it).
    bool TakeFailure() { return failed.exchange(false); }

private:
    void Run();

    sqlite3* db;
    std::mutex mutex;
    std::condition_variable wake;
    bool requested = false;
    bool stopping = false;
    std::atomic<bool> failed{false};
    // Last: starts once everything above exists.
    std::thread thread;
};
