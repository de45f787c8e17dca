/*
 * Builds zeroed SDL events and fills in the fields that Input reads, plus some that a real device
 * would set. Pixel positions go through the inverse of the conversion in Input::apply(), so they
 * come back as given, apart from rounding. That holds only if the Screen size and pixel ratio are
 * the same when the event is built and when it is applied.
 */
#include "engine/input/SyntheticEvents.h"

#include <SDL2/SDL_touch.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Screen.h"

namespace engine::synthetic {
namespace {

// Truncates to whole points, as SDL's mouse coordinates are integers: with a ratio of 2, pixel 301
// becomes point 150 and Input reads it back as 300.
glm::ivec2 toPoints(glm::vec2 pixel) {
    float r = Screen::pixelRatio();
    return {static_cast<int>(pixel.x / r), static_cast<int>(pixel.y / r)};
}

}  // namespace

SDL_Event key(Key k, bool down, bool repeat) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(k);
    // The symbol depends on the current keyboard layout; Input goes by the scancode alone.
    e.key.keysym.sym = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(k));
    return e;
}

// The device field which stays 0, so Input takes the event as a real mouse and not as a copy of a
// touch.
SDL_Event mouseButton(glm::vec2 pixel, bool down, int button) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    glm::ivec2 p = toPoints(pixel);
    e.button.x = p.x;
    e.button.y = p.y;
    return e;
}

SDL_Event mouseMotion(glm::vec2 pixel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    glm::ivec2 p = toPoints(pixel);
    e.motion.x = p.x;
    e.motion.y = p.y;
    return e;
}

SDL_Event mouseFromTouch(glm::vec2 pixel, bool down) {
    SDL_Event e = mouseButton(pixel, down);
    e.button.which = SDL_TOUCH_MOUSEID;
    return e;
}

SDL_Event finger(FingerPhase phase, int64_t fingerId, glm::vec2 pixel) {
    SDL_Event e{};
    e.type = phase == FingerPhase::Down ? SDL_FINGERDOWN
             : phase == FingerPhase::Up ? SDL_FINGERUP
                                        : SDL_FINGERMOTION;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = fingerId;
    // Normalised to the window as SDL does for touches: pixel 480 on a width of 1920 gives 0.25.
    e.tfinger.x = pixel.x / static_cast<float>(Screen::width());
    e.tfinger.y = pixel.y / static_cast<float>(Screen::height());
    e.tfinger.pressure = phase == FingerPhase::Up ? 0.0f : 1.0f;
    return e;
}

SDL_Event text(std::string_view utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // One byte is kept for the terminator; the limit counts bytes, not characters.
    size_t n = std::min(utf8.size(), sizeof(e.text.text) - 1);
    std::memcpy(e.text.text, utf8.data(), n);
    e.text.text[n] = '\0';
    return e;
}

SDL_Event controllerAxis(int instanceId, SDL_GameControllerAxis axis, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = instanceId;
    e.caxis.axis = static_cast<Uint8>(axis);
    // The scale matches Gamepad::setAxis(), so 1 comes back as exactly 1. The sign is SDL's: a
    // left stick y of 1 means down and reads as -1 from leftStick().
    e.caxis.value = static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
    return e;
}

SDL_Event controllerButton(int instanceId, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = instanceId;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// Also works for a pad known only from synthetic events, which has no SDL handle to close.
SDL_Event controllerRemoved(int instanceId) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = instanceId;
    return e;
}

// Input answers this with releaseAll().
SDL_Event focusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

}  // namespace engine::synthetic
