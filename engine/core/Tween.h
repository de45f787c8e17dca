#pragma once
// Tweens: a value driven from its start to an end over a duration, with an ease or a custom curve,
// a delay, loops, and a completion callback, on game time or unscaled time (popups animate while
// the game is paused). Each tween names a target object; killing by target stops them all, and a
// tween whose target is destroyed ends quietly.
//
//   tween::scale(panel.transform(), glm::vec3(1), 0.3f).ease(Ease::OutBack).unscaled().onComplete(fn);
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Curve.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;
class TweenManager;

enum class LoopType { Restart, Yoyo };
// How a path joins its points: straight lines, or a Catmull-Rom curve through every point.
enum class PathType { Linear, CatmullRom };

struct PathOptions {
    PathType type = PathType::Linear;
    // Curve samples per stretch between two points (CatmullRom only).
    int resolution = 10;
    // Joins the last point back to the first.
    bool closed = true;
    // Faces the way it moves along the path.
    bool orientToPath = true;
};

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenManager* m, uint64_t id) : manager_(m), id_(id) {}

    TweenHandle& ease(Ease e);
    TweenHandle& curve(Curve c);  // replaces the ease
    TweenHandle& delay(float seconds);
    TweenHandle& unscaled(bool on = true);
    TweenHandle& loops(int count, LoopType type = LoopType::Restart);  // -1: forever
    TweenHandle& onComplete(std::function<void()> fn);
    TweenHandle& onUpdate(std::function<void()> fn);

    // complete: jump to the end value and run the completion callback.
    void kill(bool complete = false);
    bool active() const;
    uint64_t id() const { return id_; }

private:
    TweenManager* manager_ = nullptr;
    uint64_t id_ = 0;
};

class TweenManager {
public:
    struct Tween {
        uint64_t id = 0;
        ObjectId target;
        float duration = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;
        Ease ease = Ease::OutQuad;
        std::optional<Curve> curve;
        bool unscaled = false;
        int loops = 1;
        int loop = 0;
        LoopType loopType = LoopType::Restart;
        bool started = false;
        bool killed = false;
        std::function<void()> begin;       // captures start values when the delay is over
        std::function<void(float)> apply;  // eased progress 0..1 (may overshoot)
        std::function<void()> completed;
        std::function<void()> updated;
    };

    // target: the object the tween drives (killTarget stops it; it ends when the target dies).
    TweenHandle add(ObjectId target, float duration, std::function<void()> begin,
                    std::function<void(float)> apply);
    Tween* find(uint64_t id);

    void tick(float deltaTime, float unscaledDeltaTime);
    void kill(uint64_t id, bool complete = false);
    void killTarget(ObjectId target, bool complete = false);
    void killAll();
    bool isTweening(ObjectId target) const;
    size_t count() const;

private:
    static uint64_t key(ObjectId target) { return (uint64_t(target.generation) << 32) | target.index; }
    void finish(Tween& t);
    void forget(const Tween& t);
    std::vector<std::unique_ptr<Tween>> tweens_;  // in start order: the order they tick in
    // Lookups by handle and by target stay cheap with thousands of tweens (a big crowd's falls and pops).
    std::unordered_map<uint64_t, Tween*> byId_;
    std::unordered_map<uint64_t, std::vector<uint64_t>> idsByTarget_;  // ids in start order
    uint64_t nextId_ = 1;
};

// Factories on the running engine's tween manager.
namespace tween {
TweenHandle move(Transform& t, glm::vec3 to, float duration);
TweenHandle moveLocal(Transform& t, glm::vec3 to, float duration);
TweenHandle moveAxis(Transform& t, int axis, float to, float duration);       // world x=0, y=1, z=2
TweenHandle moveLocalAxis(Transform& t, int axis, float to, float duration);  // parent space
TweenHandle scale(Transform& t, glm::vec3 to, float duration);
inline TweenHandle scale(Transform& t, float to, float duration) {
    return scale(t, glm::vec3(to), duration);
}
// Euler degrees. beyond360: turn through the Euler values (a full spin), else the shortest way.
TweenHandle rotate(Transform& t, glm::vec3 toDegrees, float duration, bool beyond360 = false);
TweenHandle rotateLocal(Transform& t, glm::vec3 toDegrees, float duration, bool beyond360 = false);
// Shakes around the current local rotation/position and settles back on it.
TweenHandle shakeRotation(Transform& t, float duration, glm::vec3 strengthDegrees, int vibrato = 10);
TweenHandle shakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato = 10);
// Follows the points (world space) once per loop; closed joins the last point back to the first.
TweenHandle path(Transform& t, std::vector<glm::vec3> points, float duration, bool closed = true,
                 bool orientToPath = true);
TweenHandle path(Transform& t, std::vector<glm::vec3> points, float duration, const PathOptions& options);
// The points a path of that type walks through, in order (a curve comes back as resolution samples
// per stretch); the speed along the path is even over them.
std::vector<glm::vec3> pathPolyline(std::vector<glm::vec3> points, const PathOptions& options);
// A value from one number to another, for anything else.
TweenHandle value(ObjectId target, float from, float to, float duration, std::function<void(float)> set);
TweenHandle delayedCall(float seconds, std::function<void()> fn, bool unscaled = false);
// Alpha of anything with alpha() and setAlpha() (images, labels, materials).
template <class T>
TweenHandle fade(T& target, float to, float duration) {
    return value(target.id(), target.alpha(), to, duration, [&target, id = target.id()](float a) {
        if (Object::alive(id)) target.setAlpha(a);
    });
}
}  // namespace tween

}  // namespace engine
