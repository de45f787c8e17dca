/*
 * Steps C++20 coroutines through their timed waits and keeps the list of those still live. A
 * co_await records in the promise what the body waits for, and step() resumes the body once that
 * wait is over. RoutineRunner steps a routine once at its start and then from tick(), with the
 * shared clock pointed at its own time. Stopping only marks an entry; compact() destroys it later,
 * when depth_ is 0, so no frame is destroyed while it is executing.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Not owned: the Time set here must outlive its use as the clock. Null selects the fallback clock.
const Time* g_clock = nullptr;
const Time& fallbackClock() {
    static Time t;
    return t;
}
}  // namespace

void Routine::setClock(const Time* time) {
    g_clock = time;
}
const Time& Routine::clock() {
    return g_clock ? *g_clock : fallbackClock();
}

// Turns the duration into an absolute time when the co_await is reached. At time 10.0, a wait of
// 0.5 gives wakeAt 10.5, so the body resumes on the first later frame whose time has reached 10.5.
std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = WaitKind::Seconds;
    wakeAt = clock().time() + static_cast<double>(w.seconds);
    suspendFrame = clock().frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSecondsRealtime w) {
    wait = WaitKind::Realtime;
    wakeAt = clock().unscaledTime() + static_cast<double>(w.seconds);
    suspendFrame = clock().frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    suspendFrame = clock().frameCount();
    return {};
}

// The condition is not tested here, so one that already holds still costs a frame. An empty
// function counts as true.
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    condition = std::move(w.condition);
    suspendFrame = clock().frameCount();
    return {};
}

// The parent's promise owns the child, so destroying the parent's frame destroys the whole chain
// below it.
Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine routine) {
    wait = WaitKind::Child;
    this->child = std::make_unique<Routine>(std::move(routine));
    return ChildAwaiter{this};
}

bool Routine::promise_type::ChildAwaiter::await_suspend(Handle) noexcept {
    // The child runs at once up to its first wait; if it ends right away the parent goes on.
    Routine& c = *parent->child;
    // This function is noexcept, so an exception from the child is kept in the parent's error,
    // which step() rethrows once resume() returns.
    try {
        if (c.step()) {
            parent->child.reset();
            parent->wait = WaitKind::None;
            return false;
        }
    } catch (...) {
        parent->error = std::current_exception();
        parent->child.reset();
        parent->wait = WaitKind::None;
        return false;
    }
    return true;
}

bool Routine::ready() const {
    auto& p = handle_.promise();
    const Time& t = clock();
    switch (p.wait) {
        case WaitKind::None:
            return true;
        // A wait always lasts into a later frame, even a wait of zero seconds.
        case WaitKind::Seconds:
            return t.frameCount() > p.suspendFrame && t.time() + 1e-9 >= p.wakeAt;
        case WaitKind::Realtime:
            return t.frameCount() > p.suspendFrame && t.unscaledTime() + 1e-9 >= p.wakeAt;
        case WaitKind::Frame:
            return t.frameCount() > p.suspendFrame;
        case WaitKind::Until:
            return t.frameCount() > p.suspendFrame && (!p.condition || p.condition());
        case WaitKind::Child:
            // step() drives the child itself and asks ready() only about the other kinds of wait.
            return false;
    }
    return true;
}

bool Routine::step() {
    if (done()) return true;
    auto& p = handle_.promise();
    if (p.wait == WaitKind::Child) {
        // The call goes down to the innermost child. When that one ends, its parent resumes within
        // the same call, without losing a frame.
        if (!p.child->step()) return false;
        p.child.reset();
        p.wait = WaitKind::None;
    } else if (!ready()) {
        return false;
    }
    // Cleared before resuming, because the body records its next wait during resume(); clearing
    // afterwards would wipe that out.
    p.wait = WaitKind::None;
    p.condition = nullptr;
    handle_.resume();
    if (p.error) {
        auto e = std::exchange(p.error, nullptr);
        std::rethrow_exception(e);
    }
    return handle_.done();
}

RoutineRunner::~RoutineRunner() {
    // Frames that stop routines from their destructors find nothing left to stop.
    ++depth_;
    byId_.clear();
    byOwner_.clear();
    stopped_.clear();
    entries_.clear();
}

// Runs the routine up to its first wait before returning, so the id may belong to one that has
// already finished. An empty routine gives 0, which is never a real id since numbering starts at
// 1.
RoutineId RoutineRunner::start(Routine routine, ObjectId owner, std::string name, bool scheduled) {
    if (!routine.valid()) return 0;
    Entry& ref = entries_.emplace_back();
    ref.id = nextId_++;
    ref.owner = owner;
    ref.name = std::move(name);
    ref.routine = std::move(routine);
    ref.scheduled = scheduled;
    auto it = std::prev(entries_.end());
    byId_.emplace(ref.id, it);
    byOwner_[ownerKey(owner)].push_back(it);
    // Copied now because compact() may destroy the entry behind ref.
    RoutineId id = ref.id;
    run(ref);
    if (depth_ == 0) compact();
    return id;
}

void RoutineRunner::run(Entry& e) {
    // Restored at the end, so a routine started from inside another leaves the outer one's clock
    // as it was.
    const Time* previous = &Routine::clock();
    Routine::setClock(&time_);
    e.executing = true;
    ++depth_;
    bool finished = false;
    try {
        finished = e.routine.step();
    } catch (const std::exception& ex) {
        logError("routine ", e.name.empty() ? std::string("(unnamed)") : e.name, " failed: ", ex.what());
        finished = true;
    } catch (...) {
        logError("routine ", e.name.empty() ? std::string("(unnamed)") : e.name, " failed");
        finished = true;
    }
    --depth_;
    e.executing = false;
    Routine::setClock(previous);
    // The id is still indexed even if the routine stopped itself, since nothing is compacted while
    // depth_ is above 0.
    if (finished) markStopped(byId_.at(e.id));
}

void RoutineRunner::markStopped(Entries::iterator e) {
    e->stopped = true;
    // An entry goes on the list once, however often it is stopped; a second copy would make
    // compact() take it out twice.
    if (e->pending) return;
    e->pending = true;
    stopped_.push_back(e);
}

void RoutineRunner::stop(RoutineId id) {
    if (auto it = byId_.find(id); it != byId_.end()) markStopped(it->second);
    if (depth_ == 0) compact();
}

// Marking leaves the owner's list unchanged, so the loop can walk it directly. An empty name
// matches the owner's unnamed routines.
void RoutineRunner::stopNamed(ObjectId owner, std::string_view name) {
    if (auto it = byOwner_.find(ownerKey(owner)); it != byOwner_.end())
        for (Entries::iterator e : it->second)
            if (e->name == name) markStopped(e);
    if (depth_ == 0) compact();
}

void RoutineRunner::stopOwnedBy(ObjectId owner) {
    if (auto it = byOwner_.find(ownerKey(owner)); it != byOwner_.end())
        for (Entries::iterator e : it->second) markStopped(e);
    if (depth_ == 0) compact();
}

void RoutineRunner::stopScheduled() {
    for (auto e = entries_.begin(); e != entries_.end(); ++e)
        if (e->scheduled) markStopped(e);
    if (depth_ == 0) compact();
}

void RoutineRunner::stopAll() {
    for (auto e = entries_.begin(); e != entries_.end(); ++e) markStopped(e);
    if (depth_ == 0) compact();
}

bool RoutineRunner::isRunning(RoutineId id) const {
    auto it = byId_.find(id);
    return it != byId_.end() && !it->second->stopped;
}

bool RoutineRunner::isRunning(ObjectId owner, std::string_view name) const {
    auto it = byOwner_.find(ownerKey(owner));
    if (it == byOwner_.end()) return false;
    // Stopped entries stay listed until compaction, so the flag has to be checked as well.
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](Entries::iterator e) { return e->name == name && !e->stopped; });
}

size_t RoutineRunner::count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e.stopped; }));
}

void RoutineRunner::tick() {
    // Routines started during this tick first run at their start; they are not stepped again here.
    // Nothing is taken out while the tick walks (that waits for depth 0, after the walk).
    if (!entries_.empty()) {
        const auto last = std::prev(entries_.end());
        for (auto e = entries_.begin();; ++e) {
            // Skipping an executing entry matters when a routine calls tick() itself: a coroutine
            // must not be resumed while it is running.
            if (!e->stopped && !e->executing) run(*e);
            if (e == last) break;
        }
    }
    if (depth_ == 0) compact();
}

void RoutineRunner::compact() {
    // Destroying a coroutine frame runs its locals' destructors, which may stop other routines:
    // take the stopped entries out first (in start order), then let them go.
    if (stopped_.empty()) return;
    std::vector<Entries::iterator> taken = std::move(stopped_);
    stopped_.clear();
    // Ids rise with each start, so routines 7 and 3, stopped in that order, are destroyed as 3,
    // then 7.
    std::sort(taken.begin(), taken.end(),
              [](Entries::iterator a, Entries::iterator b) { return a->id < b->id; });
    Entries dead;
    for (Entries::iterator e : taken) {
        if (e->executing) {
            stopped_.push_back(e);  // stopped while running: it goes at a later compaction
            continue;
        }
        byId_.erase(e->id);
        auto owned = byOwner_.find(ownerKey(e->owner));
        if (owned != byOwner_.end()) {
            auto& list = owned->second;
            list.erase(std::find(list.begin(), list.end(), e));
            if (list.empty()) byOwner_.erase(owned);
        }
        // Splicing moves the list node itself, so the entry is neither copied nor destroyed yet.
        dead.splice(dead.end(), entries_, e);
    }
    // With depth_ raised, a stop called from a destructor only marks its target, which waits for a
    // later compaction.
    ++depth_;
    dead.clear();
    --depth_;
}

}  // namespace engine
