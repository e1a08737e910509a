#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "app/FrameDriver.h"

class Display;
class FrameStats;

// Runs a game with no window on the virtual clock: every frame lasts exactly 1/60 s, so
// every run with the same inputs is the same run.
class HeadlessDriver : public FrameDriver
{
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    // With `stats`, every frame's wall time goes to it. Screenshots are `screenshotSize`
    // pixels (0 x 0: the canvas's own size).
    explicit HeadlessDriver(Game& game, FrameStats* stats = nullptr, glm::ivec2 screenshotSize = glm::ivec2(0));
    ~HeadlessDriver() override;

    Game& GetGame() override { return game; }
    void RunFrame() override;
    // Draws the frame offscreen (SDL's offscreen driver, opened at the first screenshot).
    bool Screenshot(const std::string& file) override;

private:
    Game& game;
    FrameStats* stats;
    glm::ivec2 screenshotSize;
    std::unique_ptr<Display> display;
};
