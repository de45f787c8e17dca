#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
const Time* g_clock = nullptr;
const Time& fallbackClock() {
    static Time t;
    return t;
}
}  // namespace

void Routine::setClock(const Time* time) { g_clock = time; }
const Time& Routine::clock() { return g_clock ? *g_clock : fallbackClock(); }

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = WaitKind::Seconds;
    wakeAt = clock().time() + w.seconds;
    suspendFrame = clock().frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSecondsRealtime w) {
    wait = WaitKind::Realtime;
    wakeAt = clock().unscaledTime() + w.seconds;
    suspendFrame = clock().frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    suspendFrame = clock().frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    condition = std::move(w.condition);
    suspendFrame = clock().frameCount();
    return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
    wait = WaitKind::Child;
    this->child = std::make_unique<Routine>(std::move(child));
    return ChildAwaiter{this};
}

bool Routine::promise_type::ChildAwaiter::await_suspend(Handle) noexcept {
    // The child runs at once up to its first wait; if it ends right away the parent goes on.
    Routine& c = *parent->child;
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
        case WaitKind::None: return true;
        // A wait always lasts into a later frame, even a wait of zero seconds.
        case WaitKind::Seconds: return t.frameCount() > p.suspendFrame && t.time() + 1e-9 >= p.wakeAt;
        case WaitKind::Realtime: return t.frameCount() > p.suspendFrame && t.unscaledTime() + 1e-9 >= p.wakeAt;
        case WaitKind::Frame: return t.frameCount() > p.suspendFrame;
        case WaitKind::Until: return t.frameCount() > p.suspendFrame && (!p.condition || p.condition());
        case WaitKind::Child: return false;
    }
    return true;
}

bool Routine::step() {
    if (done()) return true;
    auto& p = handle_.promise();
    if (p.wait == WaitKind::Child) {
        if (!p.child->step()) return false;
        p.child.reset();
        p.wait = WaitKind::None;
    } else if (!ready()) {
        return false;
    }
    p.wait = WaitKind::None;
    p.condition = nullptr;
    handle_.resume();
    if (p.error) {
        auto e = std::exchange(p.error, nullptr);
        std::rethrow_exception(e);
    }
    return handle_.done();
}

RoutineRunner::~RoutineRunner() { entries_.clear(); }

RoutineId RoutineRunner::start(Routine routine, ObjectId owner, std::string name, bool scheduled) {
    if (!routine.valid()) return 0;
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = owner;
    e->name = std::move(name);
    e->routine = std::move(routine);
    e->scheduled = scheduled;
    ++owned_[ownerKey(owner)];
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    RoutineId id = ref.id;
    run(ref);
    if (depth_ == 0) compact();
    return id;
}

void RoutineRunner::run(Entry& e) {
    const Time* previous = &Routine::clock();
    Routine::setClock(&time_);
    e.executing = true;
    ++depth_;
    try {
        if (e.routine.step()) markStopped(e);
    } catch (const std::exception& ex) {
        logError("routine ", e.name.empty() ? std::string("(unnamed)") : e.name, " failed: ", ex.what());
        markStopped(e);
    } catch (...) {
        logError("routine ", e.name.empty() ? std::string("(unnamed)") : e.name, " failed");
        markStopped(e);
    }
    --depth_;
    e.executing = false;
    Routine::setClock(previous);
}

void RoutineRunner::markStopped(Entry& e) {
    e.stopped = true;
    anyStopped_ = true;
}

RoutineRunner::Entry* RoutineRunner::find(RoutineId id) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const std::unique_ptr<Entry>& e, RoutineId want) { return e->id < want; });
    return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
}

void RoutineRunner::stop(RoutineId id) {
    if (Entry* e = find(id)) markStopped(*e);
    if (depth_ == 0) compact();
}

void RoutineRunner::stopNamed(ObjectId owner, std::string_view name) {
    if (owned_.count(ownerKey(owner)))
        for (auto& e : entries_)
            if (e->owner == owner && e->name == name) markStopped(*e);
    if (depth_ == 0) compact();
}

void RoutineRunner::stopOwnedBy(ObjectId owner) {
    if (owned_.count(ownerKey(owner)))
        for (auto& e : entries_)
            if (e->owner == owner) markStopped(*e);
    if (depth_ == 0) compact();
}

void RoutineRunner::stopScheduled() {
    for (auto& e : entries_)
        if (e->scheduled) markStopped(*e);
    if (depth_ == 0) compact();
}

void RoutineRunner::stopAll() {
    for (auto& e : entries_) markStopped(*e);
    if (depth_ == 0) compact();
}

bool RoutineRunner::isRunning(RoutineId id) const {
    const Entry* e = find(id);
    return e && !e->stopped;
}

bool RoutineRunner::isRunning(ObjectId owner, std::string_view name) const {
    if (!owned_.count(ownerKey(owner))) return false;
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](auto& e) { return e->owner == owner && e->name == name && !e->stopped; });
}

size_t RoutineRunner::count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; }));
}

void RoutineRunner::tick() {
    // Routines started during this tick first run at their start; they are not stepped again here.
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.stopped && !e.executing) run(e);
    }
    if (depth_ == 0) compact();
}

void RoutineRunner::compact() {
    // Destroying a coroutine frame runs its locals' destructors, which may stop other routines:
    // take the stopped entries out first, then let them go.
    if (!anyStopped_) return;
    std::vector<std::unique_ptr<Entry>> dead;
    auto it = std::stable_partition(entries_.begin(), entries_.end(),
                                    [](auto& e) { return !e->stopped || e->executing; });
    for (auto d = it; d != entries_.end(); ++d) {
        auto owned = owned_.find(ownerKey((*d)->owner));
        if (owned != owned_.end() && --owned->second == 0) owned_.erase(owned);
        dead.push_back(std::move(*d));
    }
    entries_.erase(it, entries_.end());
    // Stopped while running: they go at a later compaction.
    anyStopped_ = std::any_of(entries_.begin(), entries_.end(), [](auto& e) { return e->stopped; });
    ++depth_;
    dead.clear();
    --depth_;
}

}  // namespace engine
