#include "publisher/AppAnalytics.h"

#include <atomic>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "publisher/AnalyticsLog.h"

namespace
{
// Collection starts on, as the SDK's does, and the start-up switches it explicitly.
std::atomic<bool> collectionEnabled{true};

// The worker of the last dependency check: joined before the next one starts, and when the
// program ends, so it never outlives what it reports to.
struct JoinedAtExit
{
    std::thread Thread;
    void Join()
    {
        if (Thread.joinable())
            Thread.join();
    }
    ~JoinedAtExit() { Join(); }
};
std::mutex workerMutex;
JoinedAtExit worker;
} // namespace

void AppAnalytics::CheckAndFixDependenciesAsync(std::function<void(eDependencyStatus)> done)
{
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the check completes at once.
    if (done)
        done(eDependencyStatus::AVAILABLE);
#else
    const std::lock_guard lock(workerMutex);
    worker.Join();
    // Everything this stand-in needs is in the program itself.
    worker.Thread = std::thread([done = std::move(done)] {
        if (done)
            done(eDependencyStatus::AVAILABLE);
    });
#endif
}

void AppAnalytics::WaitForDependencyCheck()
{
    const std::lock_guard lock(workerMutex);
    worker.Join();
}

const AppAnalytics::App& AppAnalytics::DefaultInstance()
{
    static const App app{"[DEFAULT]"};
    return app;
}

void AppAnalytics::SetAnalyticsCollectionEnabled(bool enabled)
{
    collectionEnabled = enabled;
}

void AppAnalytics::LogEvent(std::string_view name, const Parameters& parameters)
{
    if (!collectionEnabled)
        return;
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    for (const auto& [key, value] : parameters)
    {
        if (const auto* text = std::get_if<std::string>(&value))
            params.push_back({key, *text});
        else
            params.push_back({key, std::get<double>(value)});
    }
    const nlohmann::ordered_json record = {{"sink", "app"}, {"event", name}, {"params", params}};
    AnalyticsLog::GetInstance().Send(record.dump());
}
