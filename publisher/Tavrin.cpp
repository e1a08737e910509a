/*
 * Builds one JSON record per event and hands its text to the shared analytics log, with both
 * public calls going through Send.
 */
#include "publisher/Tavrin.h"

#include <nlohmann/json.hpp>

#include "publisher/AnalyticsLog.h"

namespace
{
void Send(std::string_view name, int level, const Tavrin::Parameters& parameters)
{
    // The ordered type keeps the fields in the order written here, where plain json would sort
    // them by key.
    nlohmann::ordered_json record = {{"sink", "facade"}, {"event", name}, {"level", level}};
    // Parameters become a list of [name, value] pairs, keeping their order and any repeated names;
    // the field is left out when there are none.
    if (!parameters.empty())
        record["params"] = parameters;
    AnalyticsLog::GetInstance().Send(record.dump());
}
} // namespace

void Tavrin::Event(std::string_view type, int level, const Parameters& parameters)
{
    Send(type, level, parameters);
}

void Tavrin::LevelCompleted(int level, const Parameters& parameters)
{
    Send("level_completed", level, parameters);
}
