#pragma once

#include <optional>
#include <string>

// One ad impression as the ad network reports it.
struct ImpressionData
{
    std::string adNetwork;
    std::string instanceName;
    std::string adUnit;
    // In US dollars; absent when the network does not know it.
    std::optional<double> revenue;
};
