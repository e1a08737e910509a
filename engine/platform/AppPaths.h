#pragma once

#include <string>

// Where the program's own files are, as the platform tells. Paths come without a trailing
// slash.
class AppPaths
{
public:
    // The per-user directory for everything the game writes.
    static std::string DefaultDataDirectory();
    // The directory of the running executable (where the build puts the game's data files).
    static std::string ExecutableDirectory();
};
