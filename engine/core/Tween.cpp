/*
 * Runs time-based animations. The factories at the end of the file build a begin callback that
 * stores the start value and an apply callback that writes the blended value, and hand both to
 * TweenManager::add. The manager owns the tweens and steps them in tick. A TweenHandle carries
 * just the manager and an id, so its setters look the tween up on each call and do nothing once it
 * is gone. Ending a tween just sets its killed flag; tick removes flagged tweens after its loop,
 * which keeps Tween references valid while callbacks start or kill others.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

// Drops a custom curve because tick prefers the curve whenever one is set. Between ease and curve,
// the later call therefore wins.
TweenHandle& TweenHandle::ease(Ease e) {
    if (auto* t = manager_ ? manager_->find(id_) : nullptr) {
        t->ease = e;
        t->curve.reset();
    }
    return *this;
}
TweenHandle& TweenHandle::curve(Curve c) {
    if (auto* t = manager_ ? manager_->find(id_) : nullptr) t->curve = std::move(c);
    return *this;
}
// Negative delays become 0. On a tween that has already started this pauses it for that long, and
// begin does not run again afterwards.
TweenHandle& TweenHandle::delay(float s) {
    if (auto* t = manager_ ? manager_->find(id_) : nullptr) t->delay = std::max(0.0f, s);
    return *this;
}
TweenHandle& TweenHandle::unscaled(bool on) {
    if (auto* t = manager_ ? manager_->find(id_) : nullptr) t->unscaled = on;
    return *this;
}
TweenHandle& TweenHandle::loops(int count, LoopType type) {
    if (auto* t = manager_ ? manager_->find(id_) : nullptr) {
        // A count of 0 plays once, and a negative count repeats until the tween is killed.
        t->loops = count == 0 ? 1 : count;
        t->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    if (auto* t = manager_ ? manager_->find(id_) : nullptr) t->completed = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::onUpdate(std::function<void()> fn) {
    if (auto* t = manager_ ? manager_->find(id_) : nullptr) t->updated = std::move(fn);
    return *this;
}
void TweenHandle::kill(bool complete) {
    if (manager_) manager_->kill(id_, complete);
}
bool TweenHandle::active() const {
    auto* t = manager_ ? manager_->find(id_) : nullptr;
    // A killed tween can still be found until the next sweep in tick, so the flag has to be
    // checked as well.
    return t && !t->killed;
}

// Registers the tween in the owning list and in the lookup maps, which must stay in step with it.
// Nothing is applied here; the first step comes from tick, so settings chained on the returned
// handle are in place by then.
TweenHandle TweenManager::add(ObjectId target, float duration, std::function<void()> begin,
                              std::function<void(float)> apply) {
    auto t = std::make_unique<Tween>();
    t->id = nextId_++;
    t->target = target;
    t->duration = std::max(0.0f, duration);
    t->begin = std::move(begin);
    t->apply = std::move(apply);
    uint64_t id = t->id;
    // The map keeps a raw pointer to the heap object, which does not move when tweens_ grows or is
    // compacted.
    byId_[id] = t.get();
    if (target) idsByTarget_[key(target)].push_back(id);
    tweens_.push_back(std::move(t));
    return TweenHandle(this, id);
}

TweenManager::Tween* TweenManager::find(uint64_t id) {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

// Undoes the map entries made by add. It must run while the tween still exists, and it drops a
// target's list once empty so the map does not grow with targets that have no tweens.
void TweenManager::forget(const Tween& t) {
    byId_.erase(t.id);
    if (!t.target) return;
    auto it = idsByTarget_.find(key(t.target));
    if (it == idsByTarget_.end()) return;
    std::erase(it->second, t.id);
    if (it->second.empty()) idsByTarget_.erase(it);
}

void TweenManager::finish(Tween& t) {
    // The flag is set before the callback runs, so a callback that kills this tween or its target
    // again finds it already ended and cannot complete it twice.
    t.killed = true;
    if (t.completed) {
        // Moved out first, so the running function lives in a local and the tween no longer holds
        // it.
        auto fn = std::move(t.completed);
        fn();
    }
}

void TweenManager::tick(float dt, float unscaledDt) {
    // The count is fixed up front: tweens added by callbacks during this loop get their first step
    // on the next tick.
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // This refers to the heap object, not the vector slot, so it survives tweens_ reallocating
        // when a callback adds a tween.
        Tween& t = *tweens_[i];
        if (t.killed) continue;
        // A dead target ends the tween without going through finish, so its completion callback
        // does not run.
        if (t.target && !Object::alive(t.target)) {
            t.killed = true;
            continue;
        }
        float step = t.unscaled ? unscaledDt : dt;
        if (t.delay > 0.0f) {
            // With a delay of 0.1 and a step of 0.25, the delay drops to -0.15 and the tween
            // advances by 0.15 in this same tick.
            t.delay -= step;
            if (t.delay > 0.0f) continue;
            step = -t.delay;  // the rest of this frame runs the tween
            t.delay = 0.0f;
        }
        // Start values are read here rather than in add, so a delayed tween starts from wherever
        // its target is by then.
        if (!t.started) {
            t.started = true;
            if (t.begin) t.begin();
        }
        t.elapsed += step;
        bool loopDone = t.duration <= 0.0f || t.elapsed >= t.duration;
        // A zero duration counts as finished at once and also avoids dividing by zero.
        float raw = t.duration <= 0.0f ? 1.0f : std::min(1.0f, t.elapsed / t.duration);
        // Loops are counted from 0, so the odd ones run backwards. The ease is applied to the
        // mirrored progress: raw 0.25 becomes 0.75, and the way back retraces the way out.
        bool backwards = t.loopType == LoopType::Yoyo && (t.loop % 2 == 1);
        float p = backwards ? 1.0f - raw : raw;
        float eased = t.curve ? t.curve->evaluate(p) : evaluateEase(t.ease, p);
        if (t.apply) t.apply(eased);
        if (t.updated) t.updated();
        if (!loopDone) continue;
        ++t.loop;
        if (t.loops < 0 || t.loop < t.loops) {
            // Time past the end carries into the next loop to keep the rhythm: with duration 0.5
            // and elapsed 0.6, the next loop starts at 0.1. fmod keeps the rest below one duration
            // after a long frame, though just one loop is counted per tick.
            t.elapsed = t.duration > 0.0f ? std::fmod(t.elapsed - t.duration, t.duration) : 0.0f;
            continue;
        }
        finish(t);
    }
    // The predicate also unregisters each killed tween, while the pointer still owns it. remove_if
    // calls it once per element and keeps the order of the survivors, so the ticking order holds.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [this](auto& t) {
                                     if (t->killed) forget(*t);
                                     return t->killed;
                                 }),
                  tweens_.end());
}

void TweenManager::kill(uint64_t id, bool complete) {
    Tween* t = find(id);
    if (!t || t->killed) return;
    if (complete) {
        // A tween killed before its first step has no start value yet, and apply blends from it,
        // so begin must run first.
        if (!t->started && t->begin) t->begin();
        // A custom curve need not end at 1, so its own end value is used.
        if (t->apply) t->apply(t->curve ? t->curve->evaluate(1.0f) : 1.0f);
        finish(*t);
    } else {
        t->killed = true;
    }
}

void TweenManager::killTarget(ObjectId target, bool complete) {
    auto it = idsByTarget_.find(key(target));
    if (it == idsByTarget_.end()) return;
    const std::vector<uint64_t> ids = it->second;  // a completion may start or end tweens
    for (uint64_t id : ids) kill(id, complete);
}

void TweenManager::killAll() {
    // Completion callbacks do not run, and the tweens stay in the list until the next tick sweeps
    // them.
    for (auto& t : tweens_) t->killed = true;
}

bool TweenManager::isTweening(ObjectId target) const {
    auto it = idsByTarget_.find(key(target));
    if (it == idsByTarget_.end()) return false;
    // at() relies on add and forget changing both maps together; an id listed here without an
    // entry in byId_ would throw.
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](uint64_t id) { return !byId_.at(id)->killed; });
}

size_t TweenManager::count() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->killed; }));
}

namespace tween {
namespace {

TweenManager& manager() {
    return Engine::current().tweens();
}

// Tweens of a transform keep their start value in a shared slot filled when the delay ends.
template <class V, class Get, class Set>
TweenHandle vectorTween(Transform& t, V to, float duration, Get get, Set set) {
    // begin and apply are separate function objects, so the start value sits in a shared slot that
    // both own. The Ref is checked on each use because kill with complete runs them without
    // testing that the target is alive.
    auto from = std::make_shared<V>();
    Ref<Transform> ref(&t);
    return manager().add(
        t.id(), duration,
        [ref, from, get] {
            if (auto* tr = ref.get()) *from = get(*tr);
        },
        [ref, from, to, set](float e) {
            if (auto* tr = ref.get()) set(*tr, *from + (to - *from) * e);
        });
}

}  // namespace

TweenHandle move(Transform& t, glm::vec3 to, float d) {
    return vectorTween(
        t, to, d, [](Transform& x) { return x.position(); },
        [](Transform& x, glm::vec3 v) { x.setPosition(v); });
}
TweenHandle moveLocal(Transform& t, glm::vec3 to, float d) {
    return vectorTween(
        t, to, d, [](Transform& x) { return x.localPosition(); },
        [](Transform& x, glm::vec3 v) { x.setLocalPosition(v); });
}
TweenHandle moveAxis(Transform& t, int axis, float to, float d) {
    return vectorTween(
        t, to, d, [axis](Transform& x) { return x.position()[axis]; },
        [axis](Transform& x, float v) {
            // The position is read afresh on each step and one component replaced, so other tweens
            // or code can move the other axes meanwhile.
            glm::vec3 p = x.position();
            p[axis] = v;
            x.setPosition(p);
        });
}
TweenHandle moveLocalAxis(Transform& t, int axis, float to, float d) {
    return vectorTween(
        t, to, d, [axis](Transform& x) { return x.localPosition()[axis]; },
        [axis](Transform& x, float v) {
            glm::vec3 p = x.localPosition();
            p[axis] = v;
            x.setLocalPosition(p);
        });
}
TweenHandle scale(Transform& t, glm::vec3 to, float d) {
    return vectorTween(
        t, to, d, [](Transform& x) { return x.localScale(); },
        [](Transform& x, glm::vec3 v) { x.setLocalScale(v); });
}

namespace {
// With beyond360 the Euler angles are blended as plain numbers: y from 0 to 360 passes 180
// halfway, a full turn. Otherwise quaternions are blended by slerp, where 360 and 0 are the same
// orientation, so that tween would not move.
TweenHandle rotation(Transform& t, glm::vec3 toDeg, float d, bool beyond360, bool local) {
    Ref<Transform> ref(&t);
    if (beyond360) {
        auto from = std::make_shared<glm::vec3>();
        return manager().add(
            t.id(), d,
            [ref, from, local] {
                if (auto* x = ref.get()) *from = local ? x->localEulerAngles() : x->eulerAngles();
            },
            [ref, from, toDeg, local](float e) {
                auto* x = ref.get();
                if (!x) return;
                glm::vec3 v = *from + (toDeg - *from) * e;
                local ? x->setLocalEulerAngles(v) : x->setEulerAngles(v);
            });
    }
    auto from = std::make_shared<glm::quat>();
    glm::quat target = eulerDegreesToQuat(toDeg);
    return manager().add(
        t.id(), d,
        [ref, from, local] {
            if (auto* x = ref.get()) *from = local ? x->localRotation() : x->rotation();
        },
        [ref, from, target, local](float e) {
            auto* x = ref.get();
            if (!x) return;
            glm::quat q = glm::slerp(*from, target, e);
            local ? x->setLocalRotation(q) : x->setRotation(q);
        });
}

// A decaying wobble: vibrato swings over the duration, each a little smaller than the last.
glm::vec3 shakeOffset(float e, glm::vec3 strength, int vibrato) {
    // At e 0.25 with vibrato 10 the phase is 2.5 pi, its sine is 1 and the decay 0.75, so x is off
    // by three quarters of its strength. The y and z waves have other rates and shifts, so the
    // axes do not swing in step.
    float swings = static_cast<float>(std::max(1, vibrato));
    float decay = 1.0f - e;
    float phase = e * swings * 3.14159265f;
    return glm::vec3(std::sin(phase) * strength.x, std::sin(phase * 1.3f + 1.0f) * strength.y,
                     std::sin(phase * 0.7f + 2.0f) * strength.z) *
           decay;
}
}  // namespace

TweenHandle rotate(Transform& t, glm::vec3 to, float d, bool b) {
    return rotation(t, to, d, b, false);
}
TweenHandle rotateLocal(Transform& t, glm::vec3 to, float d, bool b) {
    return rotation(t, to, d, b, true);
}

TweenHandle shakeRotation(Transform& t, float d, glm::vec3 strength, int vibrato) {
    Ref<Transform> ref(&t);
    auto base = std::make_shared<glm::quat>();
    auto h = manager().add(
        t.id(), d,
        [ref, base] {
            if (auto* x = ref.get()) *base = x->localRotation();
        },
        [ref, base, strength, vibrato](float e) {
            // The offset multiplies on the right, so it turns about the object's own axes. From e
            // 1 on the base is written back unchanged, which also covers an ease that overshoots,
            // where the decay would go negative.
            if (auto* x = ref.get())
                x->setLocalRotation(
                    *base * eulerDegreesToQuat(e >= 1.0f ? glm::vec3(0) : shakeOffset(e, strength, vibrato)));
        });
    // Replaces the default OutQuad, which would crowd the swings into the early part. The caller
    // can still chain another ease.
    h.ease(Ease::Linear);
    return h;
}

TweenHandle shakePosition(Transform& t, float d, glm::vec3 strength, int vibrato) {
    Ref<Transform> ref(&t);
    auto base = std::make_shared<glm::vec3>();
    auto h = manager().add(
        t.id(), d,
        [ref, base] {
            if (auto* x = ref.get()) *base = x->localPosition();
        },
        [ref, base, strength, vibrato](float e) {
            if (auto* x = ref.get())
                x->setLocalPosition(*base + (e >= 1.0f ? glm::vec3(0) : shakeOffset(e, strength, vibrato)));
        });
    h.ease(Ease::Linear);
    return h;
}

TweenHandle path(Transform& t, std::vector<glm::vec3> points, float d, bool closed, bool orient) {
    // The type stays at its default, so this overload walks straight lines.
    PathOptions options;
    options.closed = closed;
    options.orientToPath = orient;
    return path(t, std::move(points), d, options);
}

std::vector<glm::vec3> pathPolyline(std::vector<glm::vec3> points, const PathOptions& options) {
    // An empty list cannot be closed, since front() needs a point.
    const bool closed = options.closed && !points.empty();
    if (options.type == PathType::Linear || points.size() < 2) {
        if (closed) points.push_back(points.front());
        return points;
    }
    // Uniform Catmull-Rom: the curve passes through every point; the ends of an open path are
    // clamped (the first and last point stand in for their missing neighbours).
    const int n = static_cast<int>(points.size());
    // Three points give 2 stretches when open and 3 when closed; at 10 samples each that makes 21
    // or 31 output points.
    const int stretches = closed ? n : n - 1;
    const int samples = std::max(1, options.resolution);
    auto at = [&](int i) -> const glm::vec3& {
        // In C++ -1 % n is -1, so n is added before the second modulo: with n = 4, index -1 maps
        // to 3 and 5 maps to 1.
        if (closed) return points[static_cast<size_t>(((i % n) + n) % n)];
        return points[static_cast<size_t>(std::clamp(i, 0, n - 1))];
    };
    std::vector<glm::vec3> out;
    out.reserve(static_cast<size_t>(stretches * samples + 1));
    for (int s = 0; s < stretches; ++s) {
        const glm::vec3 &p0 = at(s - 1), &p1 = at(s), &p2 = at(s + 1), &p3 = at(s + 2);
        // Each stretch leaves out its end, which the next one emits as its start (u = 0 gives
        // exactly p1). The final point is added after the loops.
        for (int k = 0; k < samples; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(samples);
            const float u2 = u * u, u3 = u2 * u;
            out.push_back(0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                                  (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3));
        }
    }
    out.push_back(closed ? points.front() : points.back());
    return out;
}

// Works on world positions and has no begin callback: the object jumps to the first point on its
// first step instead of travelling there from where it was.
TweenHandle path(Transform& t, std::vector<glm::vec3> input, float d, const PathOptions& options) {
    Ref<Transform> ref(&t);
    const std::vector<glm::vec3> points = pathPolyline(std::move(input), options);
    const bool orient = options.orientToPath;
    // Segment lengths, so the speed along the path is even.
    std::vector<float> cumulative{0.0f};
    for (size_t i = 1; i < points.size(); ++i)
        cumulative.push_back(cumulative.back() + glm::length(points[i] - points[i - 1]));
    auto h = manager().add(t.id(), d, nullptr, [ref, points, cumulative, orient](float e) {
        auto* x = ref.get();
        if (!x || points.empty()) return;
        if (points.size() == 1) {
            x->setPosition(points[0]);
            return;
        }
        // Finds the segment holding this distance. With segment lengths 1 and 3, cumulative is 0,
        // 1, 4; e 0.5 gives distance 2, so i becomes 2 and u is (2 - 1) / 3. The clamp keeps an
        // overshooting ease on the path.
        float dist = std::clamp(e, 0.0f, 1.0f) * cumulative.back();
        size_t i = 1;
        while (i + 1 < cumulative.size() && cumulative[i] < dist) ++i;
        float seg = cumulative[i] - cumulative[i - 1];
        // Repeated points make a segment of length 0; taking its end avoids the division.
        float u = seg > 0 ? (dist - cumulative[i - 1]) / seg : 1.0f;
        glm::vec3 p = glm::mix(points[i - 1], points[i], u);
        if (orient) {
            glm::vec3 dir = points[i] - points[i - 1];
            // A nearly zero segment has no usable direction, so the object keeps its previous
            // facing.
            if (glm::dot(dir, dir) > 1e-8f) x->lookAt(x->position() + dir);
        }
        x->setPosition(p);
    });
    h.ease(Ease::Linear);
    return h;
}

// The start is fixed by the caller here, not read when the delay ends as in the transform tweens.
TweenHandle value(ObjectId target, float from, float to, float d, std::function<void(float)> set) {
    return manager().add(target, d, nullptr,
                         [from, to, set = std::move(set)](float e) { set(from + (to - from) * e); });
}

TweenHandle delayedCall(float seconds, std::function<void()> fn, bool unscaledTime) {
    // With zero duration and no apply, the first step after the delay goes straight to finish,
    // which calls fn. A delay of 0 therefore fires on a tick, not inside this call.
    auto h = manager().add({}, 0.0f, nullptr, nullptr);
    h.delay(seconds).unscaled(unscaledTime).onComplete(std::move(fn));
    return h;
}

}  // namespace tween
}  // namespace engine
