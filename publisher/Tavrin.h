#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The publisher's analytics facade: named events with a level. Its "upload" is the analytics
// file: each call queues one record {"sink":"facade","event":NAME,"level":N}.
class Tavrin
{
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static void Event(std::string_view type, int level, const Parameters& parameters = {});
    // Sent as the event "level_completed" with the level.
    static void LevelCompleted(int level, const Parameters& parameters = {});
};
