/*
 * Asks SDL to open a URL, turning failure into a logged warning and false.
 */
#include "engine/sdl/SdlBrowser.h"

#include <SDL.h>

#include "engine/io/Log.h"

namespace engine {

bool SdlBrowser::OpenChecked(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning(std::string("[Browser] Could not open the browser: ") + SDL_GetError());
    return false;
}

} // namespace engine
