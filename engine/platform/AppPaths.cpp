#include "engine/platform/AppPaths.h"

#include <stdlib.h>

#include <SDL.h>

namespace
{
std::string TakeSdlPath(char* path, const char* fallback)
{
    if (path == nullptr)
        return fallback;
    std::string text(path);
    SDL_free(path);
    // The size check keeps a bare "/" whole.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}
} // namespace

std::string AppPaths::DefaultDataDirectory()
{
    // A base directory that is empty or not absolute is no directory, and counts as unset
    // (then $HOME/.local/share is the base); SDL takes any value, and an empty one put the
    // data directory at /Ropeline/ropeline.
    const char* dataHome = ::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] != '/')
        ::unsetenv("XDG_DATA_HOME");
    return TakeSdlPath(SDL_GetPrefPath("Ropeline", "ropeline"), ".");
}

std::string AppPaths::ExecutableDirectory()
{
    return TakeSdlPath(SDL_GetBasePath(), ".");
}
