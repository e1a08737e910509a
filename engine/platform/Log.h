#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The platform log: one entry per line, the entry's own text unchanged at the end of the
// line. Goes to the spdlog default logger, which the driver points at standard error (and a
// file), and tests at a LogCapture.
namespace Log
{
void Info(std::string_view text);
void Error(std::string_view text);

// Outside text (a script line, a remote value) quoted for a log line, cut to MaxQuoted
// characters so that a hostile input cannot flood the log.
constexpr std::size_t MaxQuoted = 200;
std::string Quoted(std::string_view text);
} // namespace Log
