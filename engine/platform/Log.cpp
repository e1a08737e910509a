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
} // namespace Log
