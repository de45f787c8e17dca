#pragma once
// Timed routines as C++20 coroutines. A routine is a function returning Routine that co_awaits
// waits: seconds of game time (stops while the time scale is 0), seconds of real time, the next
// frame, a condition, or another routine (which runs to its end first).
//
//   Routine Blink(Light& l) { while (true) { l.toggle(); co_await WaitSeconds{0.5f}; } }
//
// Routines are run by the RoutineRunner: owned by a component (Component::startRoutine), or handed
// out by the Scheduler with handles.
#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>
#include "engine/core/Coroutine.h"

#include "engine/core/Object.h"

namespace engine {

class Time;
using RoutineId = uint64_t;

struct WaitSeconds {
    float seconds;
};
struct WaitSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Seconds, Realtime, Frame, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeAt = 0.0;
        uint64_t suspendFrame = 0;
        std::function<bool()> condition;
        std::unique_ptr<Routine> child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        struct ChildAwaiter {
            promise_type* parent;
            bool await_ready() const noexcept { return false; }
            bool await_suspend(Handle) noexcept;  // runs the child at once; false when it finished
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine child);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { destroy(); }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Resumes when its wait is over (or first run). Returns true when the routine has finished.
    // Rethrows an exception that escaped the routine body.
    bool step();

    // The clock the waits read; set by the runner while it resumes routines.
    static void setClock(const Time* time);
    static const Time& clock();

private:
    explicit Routine(Handle h) : handle_(h) {}
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    bool ready() const;
    Handle handle_;
};

// Runs every live routine once per frame, after the every-frame hooks.
class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time) : time_(time) {}
    ~RoutineRunner();

    // owner: the object that owns the routine (its component), or none for scheduled routines.
    RoutineId start(Routine routine, ObjectId owner = {}, std::string name = {}, bool scheduled = false);
    void stop(RoutineId id);
    void stopNamed(ObjectId owner, std::string_view name);
    void stopOwnedBy(ObjectId owner);
    void stopScheduled();
    void stopAll();
    bool isRunning(RoutineId id) const;
    bool isRunning(ObjectId owner, std::string_view name) const;
    size_t count() const;

    void tick();

private:
    struct Entry {
        RoutineId id;
        ObjectId owner;
        std::string name;
        Routine routine;
        bool scheduled = false;
        bool stopped = false;
        bool executing = false;
        bool pending = false;  // on the list of stopped entries to take out
    };
    using Entries = std::list<Entry>;
    void run(Entry& e);
    void markStopped(Entries::iterator e);
    void compact();
    static uint64_t ownerKey(ObjectId owner) { return (uint64_t(owner.generation) << 32) | owner.index; }

    const Time& time_;
    // In start order. A big crowd starts and stops thousands of routines a second: each entry is
    // found by id or owner through the indexes, and taking stopped ones out costs only those.
    Entries entries_;
    std::unordered_map<RoutineId, Entries::iterator> byId_;
    std::unordered_map<uint64_t, std::vector<Entries::iterator>> byOwner_;
    std::vector<Entries::iterator> stopped_;  // marked stopped, not yet taken out
    RoutineId nextId_ = 1;
    int depth_ = 0;
};

// Hands out handles for routines that belong to no object; can stop one or all of them.
class Scheduler {
public:
    explicit Scheduler(RoutineRunner& runner) : runner_(runner) {}
    struct Handle {
        RoutineId id = 0;
        explicit operator bool() const { return id != 0; }
    };
    Handle start(Routine routine) { return Handle{runner_.start(std::move(routine), {}, {}, true)}; }
    void kill(Handle h) { runner_.stop(h.id); }
    void killAll() { runner_.stopScheduled(); }
    bool isRunning(Handle h) const { return runner_.isRunning(h.id); }

private:
    RoutineRunner& runner_;
};

}  // namespace engine
