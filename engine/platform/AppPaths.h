#pragma once

#include <string>

// Where the program's own files are, as the platform tells. Paths come without a trailing
// slash.
class AppPaths
{
public:
    // The per-user directory for everything the game writes, made if missing. Changes the
    // environment (an XDG_DATA_HOME that names no directory is unset): call it before any
    // thread starts.
    static std::string DefaultDataDirectory();
    // The directory of the running executable (where the build puts the game's data files).
    static std::string ExecutableDirectory();
};
