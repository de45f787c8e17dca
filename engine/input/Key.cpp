/*
 * Translates between Key values and SDL's key names, relying on both sharing the same scancode
 * numbers.
 */
#include "engine/input/Key.h"

#include <SDL2/SDL_keyboard.h>

#include <string>

namespace engine {

Key keyFromName(std::string_view name) {
    // The copy adds the terminator that SDL needs and a string_view does not promise.
    return static_cast<Key>(SDL_GetScancodeFromName(std::string(name).c_str()));
}

std::string_view keyName(Key key) {
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(key));
}

}  // namespace engine
