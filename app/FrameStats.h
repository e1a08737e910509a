#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// The wall time of every frame of a run, for --frame-stats: what the engine's frame took
// (with the drawing, in the window), summed up at exit in one line.
class FrameStats
{
public:
    void Add(std::chrono::nanoseconds wall);

    // "FRAMES n=N p50=Xus p99=Yus max=Zus": the count, the median, the 99th percentile (by
    // nearest rank) and the longest frame, in whole microseconds. All 0 with no frames.
    std::string Line() const;

private:
    std::vector<std::int64_t> nanoseconds;
};
