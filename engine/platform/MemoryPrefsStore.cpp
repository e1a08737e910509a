/*
 * Holds integers and reals in one map of variants. The setters go through Store, which replaces
 * value and kind together, so a key rewritten as the other kind no longer reads as its old one.
 */
#include "engine/platform/MemoryPrefsStore.h"

int MemoryPrefsStore::GetInt(std::string_view key, int defaultValue)
{
    const auto found = values.find(key);
    // Nothing is converted: a key set to the integer 3 gives GetDouble its default, not 3.0.
    if (found == values.end() || !std::holds_alternative<int>(found->second))
        return defaultValue;
    return std::get<int>(found->second);
}

bool MemoryPrefsStore::SetInt(std::string_view key, int value)
{
    Store(key, value);
    return true;
}

double MemoryPrefsStore::GetDouble(std::string_view key, double defaultValue)
{
    const auto found = values.find(key);
    if (found == values.end() || !std::holds_alternative<double>(found->second))
        return defaultValue;
    return std::get<double>(found->second);
}

bool MemoryPrefsStore::SetDouble(std::string_view key, double value)
{
    Store(key, value);
    return true;
}

bool MemoryPrefsStore::SetAll(std::span<const Entry> entries)
{
    // A key that appears twice keeps its later value.
    for (const Entry& entry : entries)
        Store(entry.Key, entry.Value);
    return true;
}

void MemoryPrefsStore::Store(std::string_view key, std::variant<int, double> value)
{
    // A key already written takes its new value in place, with no allocation: money is
    // written at every payout.
    if (const auto found = values.find(key); found != values.end())
        found->second = value;
    else
        values.emplace(std::string(key), value);
}

bool MemoryPrefsStore::HasKey(std::string_view key)
{
    // True for either kind, so a key found here can still read as the default.
    return values.contains(key);
}
