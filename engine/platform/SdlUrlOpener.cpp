/*
 * Hands the link to SDL; a refusal is logged and goes no further.
 */
#include "engine/platform/SdlUrlOpener.h"

#include <SDL.h>

#include "engine/platform/Log.h"

void SdlUrlOpener::Launch(const std::string& url)
{
    if (SDL_OpenURL(url.c_str()) != 0)
        Log::Error("Link " + Log::Quoted(url) + " cannot be opened: " + SDL_GetError());
}
