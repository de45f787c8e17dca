#pragma once
// A social-network SDK for tests: records the calls ("init", "activateApp"); init ends with the
// next frame like the real one; `initialized` may be set by the test to stand for an SDK that
// something else started first. Activations before the SDK is ready are recorded and not counted.
#include <functional>
#include <string>
#include <vector>

#include "engine/services/SocialService.h"

namespace engine {

class Engine;

class ScriptedSocialService : public SocialService {
public:
    explicit ScriptedSocialService(Engine& engine);

    bool initialized = false;
    int activations = 0;             // accepted ones
    std::vector<std::string> calls;  // in order

    bool isInitialized() const override { return initialized; }
    void init(std::function<void()> done) override;
    void activateApp() override;

private:
    Engine& engine_;
};

}  // namespace engine
