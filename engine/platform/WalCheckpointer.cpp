/*
 * Runs checkpoints on a worker thread that sleeps until one of two flags, both guarded by the
 * mutex, is set.
 */
#include "engine/platform/WalCheckpointer.h"

#include <sqlite3.h>

WalCheckpointer::WalCheckpointer(sqlite3* db) : db(db), thread([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer()
{
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

void WalCheckpointer::Request()
{
    {
        const std::lock_guard lock(mutex);
        requested = true;
    }
    wake.notify_one();
}

void WalCheckpointer::Run()
{
    std::unique_lock lock(mutex);
    while (true)
    {
        wake.wait(lock, [this] { return stopping || requested; });
        // Tested before the request, so one still pending at shutdown is dropped.
        if (stopping)
            return;
        requested = false;
        // Unlocked while SQLite works, so a new request can be noted meanwhile.
        lock.unlock();
        // Passive: whatever the log holds that no reader needs goes into the file.
        if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK)
            failed = true;
        lock.lock();
    }
}
