#pragma once
// Whether the player is looking at the game: the window lost its focus (desktop) or the page was
// hidden (browser). The platform reports changes; the game listens to pause a match and its sound.
// A change to the state it already has is not reported again.
#include <functional>

namespace engine {

class AppFocus {
public:
    using Listener = std::function<void(bool focused)>;

    static bool focused();
    // Called by the platform layer (and by tests standing in for it).
    static void set(bool focused);
    // One listener per owner; setting it again replaces it, an empty one removes it.
    static void listen(Listener listener);
};

}  // namespace engine
