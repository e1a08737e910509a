#include "app/QuitSignal.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace
{
// The handler runs on whichever thread the system picks: an atomic that needs no lock is both
// safe in a handler and seen by the main thread's frame loop.
std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch a lock-free flag");

#ifndef __EMSCRIPTEN__
constexpr int QuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Only what is safe in a handler: the flag, and _exit for the second signal (nothing flushed,
// nothing restored: whoever sent it wants the process gone now).
void OnQuitSignal(int number)
{
    if (received.exchange(number) != 0)
        ::_exit(128 + number);
}
#endif
} // namespace

void QuitSignal::Install()
{
#ifndef __EMSCRIPTEN__
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    // No quit signal breaks into another's handler on the same thread (the exchange keeps two
    // threads' apart), and the calls a signal breaks into go on: a wait that is to end on a
    // quit reads the flag as it goes, never an interrupted call.
    sigemptyset(&action.sa_mask);
    for (const int number : QuitSignals)
        sigaddset(&action.sa_mask, number);
    action.sa_flags = SA_RESTART;
    for (const int number : QuitSignals)
        ::sigaction(number, &action, nullptr);
#endif
}

int QuitSignal::Received()
{
    return received.load();
}
