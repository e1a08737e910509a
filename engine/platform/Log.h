#pragma once

#include <string_view>

// The platform log: one entry per line, the entry's own text unchanged at the end of the
// line. Goes to the spdlog default logger, which the driver points at standard error (and a
// file), and tests at a LogCapture.
namespace Log
{
void Info(std::string_view text);
void Error(std::string_view text);
} // namespace Log
