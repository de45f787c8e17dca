#pragma once
// SDL events made by hand, for tests and tools that drive Input without a device: hand them to
// Input::queueEvent() or to SDL_PushEvent(). Positions are drawable pixels (converted to what SDL
// would report).
#include <SDL2/SDL_events.h>

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/input/Key.h"

namespace engine::synthetic {

SDL_Event key(Key k, bool down, bool repeat = false);
SDL_Event mouseButton(glm::vec2 pixel, bool down, int button = 1);
SDL_Event mouseMotion(glm::vec2 pixel);
// A mouse event that SDL made from a touch (which == SDL_TOUCH_MOUSEID); Input ignores these.
SDL_Event mouseFromTouch(glm::vec2 pixel, bool down);
enum class FingerPhase { Down, Move, Up };
SDL_Event finger(FingerPhase phase, int64_t fingerId, glm::vec2 pixel);
SDL_Event text(std::string_view utf8);  // at most 31 bytes, as SDL sends it
SDL_Event controllerAxis(int instanceId, SDL_GameControllerAxis axis, float value);  // value in -1..1
SDL_Event controllerButton(int instanceId, SDL_GameControllerButton button, bool down);
SDL_Event controllerRemoved(int instanceId);
SDL_Event focusLost();

}  // namespace engine::synthetic
