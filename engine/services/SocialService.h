#pragma once
// The social network's SDK as the game sees it: initialised once per run of the program, then told
// of every activation of the app (the network counts installs and returning players from these).
// init's callback arrives on the main thread with a later frame, never inside the call. Installed
// on the engine with setService<SocialService>.
//
// Implementations: DesktopSocialService (an activation record in the store), ScriptedSocialService
// (tests).
#include <functional>

namespace engine {

class SocialService {
public:
    virtual ~SocialService() = default;
    // True once init() has finished (its `done` ran).
    virtual bool isInitialized() const = 0;
    // Starts the SDK; `done` (may be empty) runs once it is ready.
    virtual void init(std::function<void()> done) = 0;
    // Reports one activation of the app; the SDK refuses it (with a log line) before it is ready.
    virtual void activateApp() = 0;
};

}  // namespace engine
