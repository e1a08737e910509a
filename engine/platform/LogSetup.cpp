/*
 * Builds one logger over standard error and an optional file and makes it spdlog's default in
 * place of the one before.
 */
#include "engine/platform/LogSetup.h"

#include <memory>
#include <vector>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/platform/Log.h"

void LogSetup::ToStandardError(const std::string& filePath)
{
    std::vector<spdlog::sink_ptr> sinks{std::make_shared<spdlog::sinks::stderr_sink_mt>()};
    std::string fileError;
    if (!filePath.empty())
    {
        try
        {
            // The true empties a file left from an earlier run. On a throw nothing is added, so
            // standard error stays the only sink.
            sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(filePath, true));
        }
        catch (const spdlog::spdlog_ex& error)
        {
            fileError = error.what();
        }
    }
    auto logger = std::make_shared<spdlog::logger>("ropeline", sinks.begin(), sinks.end());
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    logger->flush_on(spdlog::level::info);
    spdlog::set_default_logger(logger);
    // Reported only now because Log::Error writes to the default logger, which has just become the
    // new one.
    if (!fileError.empty())
        Log::Error("Log file " + Log::Quoted(filePath) + " cannot be opened (" + Log::Quoted(fileError) +
                   "); logging to standard error only");
}
