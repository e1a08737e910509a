#include "engine/platform/Log.h"

#include <spdlog/spdlog.h>

namespace Log
{
void Info(std::string_view text)
{
    spdlog::info("{}", text);
}

void Error(std::string_view text)
{
    spdlog::error("{}", text);
}

std::string Quoted(std::string_view text)
{
    std::string quoted = "'";
    quoted.append(text.substr(0, MaxQuoted));
    if (text.size() > MaxQuoted)
        quoted.append("...");
    return quoted.append("'");
}
} // namespace Log
