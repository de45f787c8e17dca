#pragma once
// A service that needs the engine's frame: a step after the every-frame hooks (on unscaled time, so
// it goes on while the game is paused) and word of each new scene (which took the objects the
// service had made in the old one). Services also answer "later" through it: work handed to
// later() runs on the main thread at the frame's next service step, never inside the call that
// asked, as the phone's services answer.
//
//   engine::FrameService::drive(engine, service);  // the engine owns the service elsewhere
//   engine::FrameService::later(engine, [done] { done(Status::Ok); });
#include <functional>
#include <memory>

namespace engine {

class Engine;
class Scene;

class FrameService {
public:
    virtual ~FrameService() = default;
    // Makes the engine call frame() and sceneLoaded() for as long as the service lives.
    static void drive(Engine& engine, const std::shared_ptr<FrameService>& service);
    // Main thread: runs work at the next service step (after the every-frame hooks, before the
    // services' own steps); work handed over while such work runs waits for the frame after. A
    // failing piece of work is logged and does not stop the others.
    static void later(Engine& engine, std::function<void()> work);
    // Makes the frame's driver now (from set-up or a component hook): the first drive() or
    // later() from inside a module's frame hook would otherwise add a module while they are walked.
    static void prepare(Engine& engine);

    // Once a frame, in the services' step, with the loaded scene and the real time since the last.
    virtual void frame(Scene& scene, float unscaledDelta) = 0;
    // A new scene replaced the old one (and every object the service had made in it).
    virtual void sceneLoaded(Scene&) {}
};

}  // namespace engine
