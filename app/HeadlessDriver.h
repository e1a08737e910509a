#pragma once

class FrameStats;
class Game;

// Runs a game with no window on the virtual clock: every frame lasts exactly 1/60 s, so
// every run with the same inputs is the same run.
class HeadlessDriver
{
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    // With `stats`, every frame's wall time goes to it.
    explicit HeadlessDriver(Game& game, FrameStats* stats = nullptr) : game(game), stats(stats) {}

    Game& GetGame() { return game; }
    void RunFrames(int count);
    // Runs frames until `seconds` more of game time have passed. While the time scale is 0
    // game time stands still, and those frames count their real time instead, so a paused
    // game cannot hold the run forever.
    void RunSeconds(double seconds);
    // `count` presses on the play area at the screen centre: down, then up in the next frame.
    void Tap(int count);

private:
    // One frame of FrameSeconds: every frame of the driver runs here.
    void Frame();

    Game& game;
    FrameStats* stats;
};
