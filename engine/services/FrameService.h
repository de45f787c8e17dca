#pragma once
// A service that needs the engine's frame: a step after the every-frame hooks (on unscaled time, so
// it goes on while the game is paused) and word of each new scene (which took the objects the
// service had made in the old one).
//
//   engine::FrameService::drive(engine, service);  // the engine owns the service elsewhere
#include <memory>

namespace engine {

class Engine;
class Scene;

class FrameService {
public:
    virtual ~FrameService() = default;
    // Makes the engine call frame() and sceneLoaded() for as long as the service lives.
    static void drive(Engine& engine, const std::shared_ptr<FrameService>& service);

    virtual void frame(Scene& scene, float unscaledDelta) = 0;
    virtual void sceneLoaded(Scene&) {}
};

}  // namespace engine
