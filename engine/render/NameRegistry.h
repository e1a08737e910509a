#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the game registers by name at start and the renderer draws by name (mesh builders,
// sprite shapes), so that the engine knows no name of the game's. A later registration
// under a name replaces the earlier one.
template <class Entry> class NameRegistry
{
public:
    void Register(std::string name, Entry entry) { entries.insert_or_assign(std::move(name), std::move(entry)); }
    bool IsRegistered(std::string_view name) const { return entries.contains(name); }
    // Every registered name, in order.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : entries)
            names.push_back(entry.first);
        return names;
    }
    // The entry of that name; nullptr for one nobody registered.
    const Entry* Find(std::string_view name) const
    {
        const auto found = entries.find(name);
        return found == entries.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, Entry, std::less<>> entries;
};
