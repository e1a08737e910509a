#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A listener's place in an event, held by a subscriber that may go before the event does (a
// menu that follows the game's managers): it removes the listener when it goes or is reset,
// and does nothing once the event has gone first. Move-only; a default one holds nothing.
class Subscription
{
public:
    Subscription() = default;
    Subscription(std::weak_ptr<const void> eventLife, std::function<void()> remove)
        : eventLife(std::move(eventLife)), remove(std::move(remove))
    {
    }
    Subscription(Subscription&& other) noexcept
        : eventLife(std::move(other.eventLife)), remove(std::exchange(other.remove, nullptr))
    {
    }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            eventLife = std::move(other.eventLife);
            remove = std::exchange(other.remove, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Removes the listener now, if its event is still there.
    void Reset()
    {
        if (remove && !eventLife.expired())
            remove();
        remove = nullptr;
        eventLife.reset();
    }

private:
    std::weak_ptr<const void> eventLife;
    std::function<void()> remove;
};

// An event with any number of subscribers (onClick, onRopeAdd, OnRewardedWatched). Invoking
// one with no subscriber does nothing. Subscribers may add or remove listeners while it is
// being invoked: the change takes effect from the next Invoke. Not copyable: a subscription
// names the event it was made on.
template <class... Args> class Event
{
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Returns an id that RemoveListener takes.
    ListenerId AddListener(Listener listener)
    {
        auto changed = std::make_shared<Listeners>(*listeners);
        changed->emplace_back(++lastId, std::move(listener));
        listeners = std::move(changed);
        return lastId;
    }

    // Adds `listener` for as long as the subscription returned is kept.
    [[nodiscard]] Subscription Subscribe(Listener listener)
    {
        const ListenerId id = AddListener(std::move(listener));
        return Subscription(life, [this, id] { RemoveListener(id); });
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
    // Expires with the event: its subscriptions then have nothing to remove.
    std::shared_ptr<const bool> life = std::make_shared<const bool>(true);
};
