#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

// One change to the preference store or the data files, as the recording stores saw it.
struct StoreWrite
{
    enum class eKind
    {
        // A preference's value, or a file's whole text.
        SET,
        // Text added at a file's end.
        APPEND,
        // A file moved to another name (Value).
        RENAME,
        // Several preferences in one commit (Parts, each a SET); Name holds their keys,
        // joined by "+".
        COMMIT,
    };

    // The preference key, or the file's name.
    std::string Name;
    // The preference's new value; the file's text, the text appended, or the file's new name.
    std::variant<int, double, std::string> Value;
    eKind Kind = eKind::SET;
    // A COMMIT's values, in the order written.
    std::vector<StoreWrite> Parts = {};
};

// Which writes fail, as on a full disk: asked of each write before it is made, as it would be
// noted. Empty: none fails.
using StoreFault = std::function<bool(const StoreWrite&)>;
