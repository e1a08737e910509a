#pragma once

#include <string>

#include "app/BotReport.h"

class BotRecord;

// A bot's game as an SVG chart a browser shows with nothing else: money and income per
// second over game time, on one logarithmic scale of dollars, the milestones as numbered
// dashed lines, listed with their times beside the chart.
class BotPlot
{
public:
    static std::string Svg(const BotReport::Run& run, const BotRecord& record);
};
