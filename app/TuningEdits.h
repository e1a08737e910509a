#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "publisher/RemoteConfig.h"

class IDataFiles;

// A designer's edits of the remote values, kept over the configuration in force. Applied,
// they become the configuration as a fetch would make it (active, and cached for the next
// runs); saved, they are a file for --remote-file. The scene reads them only when it is
// built, so whoever applies them reloads it.
class TuningEdits
{
public:
    // The text to show for `key`: its edit, or else `valueNow`.
    const std::string& TextOf(const std::string& key, const std::string& valueNow) const;
    void Set(const std::string& key, std::string text) { edits[key] = std::move(text); }
    void Clear() { edits.clear(); }
    std::size_t Count() const { return edits.size(); }

    // The active values with the edits over them.
    RemoteConfig::Values Values() const;
    // Activates Values() and writes them to the cache, as a fetch at start-up does; the edits
    // are then cleared.
    void Apply(IDataFiles& files);
    // Writes Values() as a remote-config file in `files`; false when it cannot be written.
    bool Save(IDataFiles& files, std::string_view fileName) const;

private:
    std::map<std::string, std::string, std::less<>> edits;
};
