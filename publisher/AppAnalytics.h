#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The app-analytics SDK stand-in: an asynchronous dependency check, a collection switch, and
// events by name with an ordered list of named text or number parameters, queued as
// {"sink":"app","event":NAME,"params":[[KEY,VALUE],...]} while collection is on.
class AppAnalytics
{
public:
    enum class eDependencyStatus
    {
        AVAILABLE,
        UNAVAILABLE_OTHER,
    };
    // The SDK's application object; made on first use.
    struct App
    {
        std::string Name;
    };
    using Value = std::variant<std::string, double>;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    // Checks the SDK's dependencies on a worker thread and calls `done` there with the result.
    // `done` may touch only this SDK and the log.
    static void CheckAndFixDependenciesAsync(std::function<void(eDependencyStatus)> done);
    // Returns once the last check's `done` has run (at once if none is pending).
    static void WaitForDependencyCheck();
    static const App& DefaultInstance();
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void LogEvent(std::string_view name, const Parameters& parameters = {});
};
