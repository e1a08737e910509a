/*
 * Asks SDL for directories and copies its strings, falling back to the current directory when SDL
 * returns null.
 */
#include "engine/platform/AppPaths.h"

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
    return TakeSdlPath(SDL_GetPrefPath("Ropeline", "ropeline"), ".");
}

std::string AppPaths::ExecutableDirectory()
{
    return TakeSdlPath(SDL_GetBasePath(), ".");
}
