/*
 * Collects frame times in nanoseconds and sums them up only when Line is called, which sorts a
 * copy so that the record itself stays unchanged.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace
{
std::int64_t Microseconds(std::int64_t nanoseconds)
{
    // Rounds to the nearest microsecond: 1499 ns gives 1, 1500 ns gives 2.
    return (nanoseconds + 500) / 1000;
}
} // namespace

void FrameStats::Add(std::chrono::nanoseconds wall)
{
    nanoseconds.push_back(wall.count());
}

void FrameStats::FirstPresented()
{
    if (!firstPresent)
        firstPresent = std::chrono::steady_clock::now() - launched;
}

std::string FrameStats::Line() const
{
    std::vector<std::int64_t> sorted = nanoseconds;
    std::sort(sorted.begin(), sorted.end());
    // The smallest frame time that at least `fraction` of the frames do not exceed.
    const auto percentile = [&sorted](double fraction) -> std::int64_t {
        if (sorted.empty())
            return 0;
        // With 10 frames, 0.50 gives rank 5, the fifth shortest, and 0.99 gives ceil(9.9) = 10,
        // the longest. Ranks count from 1, hence the - 1 at the lookup.
        const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
        return sorted[std::max<std::size_t>(rank, 1) - 1];
    };
    return "FRAMES n=" + std::to_string(sorted.size()) + " p50=" + std::to_string(Microseconds(percentile(0.50))) +
           "us p99=" + std::to_string(Microseconds(percentile(0.99))) +
           "us max=" + std::to_string(Microseconds(sorted.empty() ? 0 : sorted.back())) + "us" +
           (firstPresent ? " first=" +
                               std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(*firstPresent).count()) +
                               "ms"
                         : "");
}
