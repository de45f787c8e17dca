/*
 * Holds one focus flag and one listener for the whole program; the flag changes before the
 * listener runs, so focused() already agrees inside the callback.
 */
#include "engine/platform/AppFocus.h"

#include <utility>

namespace engine {

namespace {
bool gFocused = true;
AppFocus::Listener& listener() {
    static AppFocus::Listener l;
    return l;
}
}  // namespace

bool AppFocus::focused() {
    return gFocused;
}

void AppFocus::set(bool focused) {
    if (focused == gFocused) return;
    gFocused = focused;
    if (listener()) listener()(focused);
}

void AppFocus::listen(Listener l) {
    listener() = std::move(l);
}

}  // namespace engine
