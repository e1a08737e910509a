#pragma once

// The system's requests that the program end (SIGTERM, SIGINT, SIGHUP), taken as a player's
// quit: the first stops the drivers' frames after the one that runs, and the game then quits
// as it does when its window is closed (the quit hooks, the last analytics, the preferences
// checkpointed, exit code 0). A second one while the game quits ends the process at once,
// with exit code 128 + its number. The browser has no signals: there nothing is installed and
// no quit is ever asked.
class QuitSignal
{
public:
    // Installs the handlers, before SDL starts (SDL leaves a signal that has a handler alone,
    // and would otherwise make SIGINT and SIGTERM window events, and SIGHUP nothing).
    static void Install();
    // The number of the signal that asked the game to quit; 0 while none has. Read between
    // frames and while a script waits for its next line.
    static int Received();
};
