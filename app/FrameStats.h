#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The wall time of every frame of a run, for --frame-stats: what the engine's frame took
// (with the drawing, in the window), summed up at exit in one line; and, in the window, how
// long after the launch the first frame was presented. Made at the launch.
class FrameStats
{
public:
    void Add(std::chrono::nanoseconds wall);
    // The window's first frame is presented now; later calls change nothing.
    void FirstPresented();

    // "FRAMES n=N p50=Xus p99=Yus max=Zus": the count, the median, the 99th percentile (by
    // nearest rank) and the longest frame, in whole microseconds; all 0 with no frames. Then,
    // once a frame was presented, " first=Wms": the whole milliseconds from the launch to it.
    std::string Line() const;

private:
    std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::duration> firstPresent;
    std::vector<std::int64_t> nanoseconds;
};
