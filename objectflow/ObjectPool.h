#pragma once

#include <deque>
#include <functional>
#include <utility>

// A first-in first-out pool of reusable items. Get hands out the oldest free item, or a new
// one made by the creation callback when none is free; Return gives an item back. The pool
// never shrinks and has no upper bound.
template <class T> class ObjectPool
{
public:
    using InstantiateEvent = std::function<T()>;

    explicit ObjectPool(InstantiateEvent instantiateEvent) : _instantiateEvent(std::move(instantiateEvent)) {}

    T Get()
    {
        if (_pool.empty())
            return _instantiateEvent();
        T item = std::move(_pool.front());
        _pool.pop_front();
        return item;
    }

    void Return(T selected) { _pool.push_back(std::move(selected)); }

    std::size_t FreeCount() const { return _pool.size(); }

private:
    InstantiateEvent _instantiateEvent;
    std::deque<T> _pool;
};
