/*
 * Shares by copying text to the clipboard and opens addresses through SDL; both calls log SDL's
 * error and return false on failure.
 */
#include "engine/services/DesktopShareService.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool DesktopShareService::share(const std::string& subject, const std::string& text, const std::string& url) {
    (void)subject;  // a clipboard has no subject line
    // An empty url leaves no trailing space.
    const std::string clip = url.empty() ? text : text + " " + url;
    if (SDL_SetClipboardText(clip.c_str()) != 0) {
        logError("share: the clipboard refused the text (", SDL_GetError(), ")");
        return false;
    }
    return true;
}

bool DesktopShareService::openUrl(const std::string& url) {
    // Zero means the system took the request, not that a page has opened.
    if (SDL_OpenURL(url.c_str()) != 0) {
        logError("share: could not open ", url, " (", SDL_GetError(), ")");
        return false;
    }
    return true;
}

}  // namespace engine
