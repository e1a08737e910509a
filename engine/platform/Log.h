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

// Outside text (a script line, a remote key or value, a flag, a path) for a log line, in
// single quotes, so that no input can forge a log line or flood the log: control characters
// are written as escapes (\n, \r, \t, \xNN; the C1 controls of UTF-8 as \uNNNN), a
// backslash and a quote as \\ and \', and the text is cut after MaxQuoted bytes (at a
// character's start) with "..." before the closing quote. Other UTF-8 text stays as it is.
constexpr std::size_t MaxQuoted = 200;
std::string Quoted(std::string_view text);
} // namespace Log
