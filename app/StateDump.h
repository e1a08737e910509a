#pragma once

#include <nlohmann/json.hpp>

class Engine;

// The state of a running game as one JSON object, for scripts, the bot and the acceptance
// tests. Each subsystem adds its members; names are the code's own.
class StateDump
{
public:
    static nlohmann::json Build(Engine& engine);
};
