#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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
        auto changed = std::make_shared<Listeners>(*listeners);
        changed->emplace_back(++lastId, std::move(listener));
        listeners = std::move(changed);
        return lastId;
    }

    void RemoveListener(ListenerId id)
    {
        auto changed = std::make_shared<Listeners>(*listeners);
        std::erase_if(*changed, [id](const auto& entry) { return entry.first == id; });
        listeners = std::move(changed);
    }

    void RemoveAllListeners() { listeners = std::make_shared<const Listeners>(); }

    void Invoke(Args... args) const
    {
        // The list of now, kept alive for the walk: a change made meanwhile makes a new list.
        const std::shared_ptr<const Listeners> current = listeners;
        for (const auto& entry : *current)
            entry.second(args...);
    }

private:
    using Listeners = std::vector<std::pair<ListenerId, Listener>>;

    // Never changed in place, so that invoking costs no copy (and no allocation).
    std::shared_ptr<const Listeners> listeners = std::make_shared<const Listeners>();
    ListenerId lastId = 0;
};
