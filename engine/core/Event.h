#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// An event with any number of subscribers (onClick, onRopeAdd, OnRewardedWatched). Invoking
// one with no subscriber does nothing. Subscribers may add or remove listeners while it is
// being invoked: the change takes effect from the next Invoke.
template <class... Args> class Event
{
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    // Returns an id that RemoveListener takes.
    ListenerId AddListener(Listener listener)
    {
        listeners.emplace_back(++lastId, std::move(listener));
        return lastId;
    }

    void RemoveListener(ListenerId id)
    {
        std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
    }

    void RemoveAllListeners() { listeners.clear(); }

    void Invoke(Args... args) const
    {
        const auto snapshot = listeners;
        for (const auto& entry : snapshot)
            entry.second(args...);
    }

private:
    std::vector<std::pair<ListenerId, Listener>> listeners;
    ListenerId lastId = 0;
};
