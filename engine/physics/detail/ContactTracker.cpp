/*
 * Keeps the set of touching collider pairs between physics steps and turns changes in it into
 * queued events. update compares the pairs of the last step with the stored ones, and
 * removeCollider ends the pairs of one collider. Both only fill the queue; flush empties it and
 * runs the component hooks. A pair's delivered flag ties the two halves together: an end is queued
 * only for a pair whose begin was delivered, so hooks see matching begins and ends.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <set>

#include "engine/core/HookGuard.h"
#include "engine/physics/Collider.h"

namespace engine::physics_detail {
namespace {

void callHook(Component& c, bool trigger, bool begin, const Contact& contact) {
    const char* hook = trigger ? (begin ? "onTriggerBegin" : "onTriggerEnd")
                               : (begin ? "onCollisionBegin" : "onCollisionEnd");
    guardedHook(c, hook, [&] {
        if (trigger) {
            begin ? c.onTriggerBegin(contact) : c.onTriggerEnd(contact);
        } else {
            begin ? c.onCollisionBegin(contact) : c.onCollisionEnd(contact);
        }
    });
}

void deliverToObject(GameObject* o, bool trigger, bool begin, const Contact& contact) {
    if (!o) return;
    // Hooks may add or remove components: walk a snapshot.
    std::vector<Ref<Component>> snapshot;
    snapshot.reserve(o->components().size());
    for (auto& c : o->components()) snapshot.emplace_back(c.get());
    // A hook may destroy a component later in the snapshot, so each reference is resolved and
    // checked again just before its call.
    for (auto& r : snapshot)
        if (Component* c = r.get(); c && !c->isDestroyed()) callHook(*c, trigger, begin, contact);
}

}  // namespace

// Puts the generation in the high half and the index in the low half: generation 2, index 5 gives
// 0x200000005. A collider that reuses an index under a new generation therefore gets a different
// key.
uint64_t ContactTracker::keyOf(const Collider& c) {
    return (uint64_t(c.id().generation) << 32) | c.id().index;
}

bool ContactTracker::touching(const Collider& a, const Collider& b) const {
    uint64_t ka = keyOf(a), kb = keyOf(b);
    return pairs_.count(ka < kb ? Key{ka, kb} : Key{kb, ka}) != 0;
}

void ContactTracker::update(const std::vector<Touch>& candidates) {
    // Fold duplicates (several manifolds or compound children for one collider pair) into the deepest.
    std::map<Key, Touch> now;
    for (const Touch& t0 : candidates) {
        Touch t = t0;
        uint64_t ka = keyOf(*t.a), kb = keyOf(*t.b);
        if (ka == kb) continue;
        // The smaller key comes first, so a pair has one entry whichever way round it was
        // reported. The normal runs from b towards a and must flip with the swap.
        if (ka > kb) {
            std::swap(t.a, t.b);
            std::swap(ka, kb);
            t.normal = -t.normal;
        }
        auto [it, inserted] = now.emplace(Key{ka, kb}, t);
        // Impulses add up while point and normal come from the deepest touch: impulses 2 and 3 at
        // distances -0.01 and -0.03 give 5 with the second touch's point.
        if (!inserted) {
            it->second.impulse += t.impulse;
            if (t.distance < it->second.distance) {
                float imp = it->second.impulse;
                it->second = t;
                it->second.impulse = imp;
            }
        }
    }
    std::set<Key> touchingNow;
    std::vector<Key> begins;
    for (auto& [key, t] : now) {
        auto it = pairs_.find(key);
        bool was = it != pairs_.end();
        // A new pair must penetrate, while a known one lasts up to kKeepDistance. At 0.005 a pair
        // goes on but does not start, which stops flicker at the surface.
        if (!(t.distance < 0.0f || (was && t.distance <= kKeepDistance))) continue;
        touchingNow.insert(key);
        if (!was) {
            Pair p;
            p.a = Ref<Collider>(t.a);
            p.b = Ref<Collider>(t.b);
            p.objectA = Ref<GameObject>(&t.a->gameObject());
            p.objectB = Ref<GameObject>(&t.b->gameObject());
            p.trigger = t.trigger;
            it = pairs_.emplace(key, p).first;
            begins.push_back(key);
        }
        it->second.point = t.point;
        it->second.normal = t.normal;
        it->second.impulse = t.impulse;
    }
    // Ends first, then begins, each in key order.
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (touchingNow.count(it->first)) {
            ++it;
            continue;
        }
        // A pair whose begin was never delivered vanishes without an end.
        if (it->second.delivered) queue_.push_back(Event{false, it->first, it->second});
        it = pairs_.erase(it);
    }
    // A begin carries just its key; flush reads the pair itself, so the hook gets the latest
    // point, normal and impulse.
    for (const Key& k : begins) queue_.push_back(Event{true, k, {}});
}

void ContactTracker::removeCollider(const Collider& c, bool silent) {
    uint64_t k = keyOf(c);
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first != k && it->first.second != k) {
            ++it;
            continue;
        }
        if (it->second.delivered && !silent) {
            Event e{false, it->first, it->second};
            // An object being destroyed hears nothing more; the other side still hears the end.
            GameObject* a = it->second.objectA.get();
            GameObject* b = it->second.objectB.get();
            e.skipA = !a || a->isDestroyed();
            e.skipB = !b || b->isDestroyed();
            queue_.push_back(std::move(e));
        }
        it = pairs_.erase(it);
    }
}

void ContactTracker::flush() {
    if (flushing_) return;
    flushing_ = true;
    while (!queue_.empty()) {
        // The event leaves the queue before its hooks run, because they may append further events.
        Event e = std::move(queue_.front());
        queue_.pop_front();
        if (e.begin) {
            auto it = pairs_.find(e.key);
            if (it == pairs_.end() || it->second.delivered) continue;  // ended before it was delivered
            // Set before the hooks run, so that a collider removed inside one still queues the
            // matching end.
            it->second.delivered = true;
            // Hooks may erase the pair from the map, so delivery works on a copy.
            Pair copy = it->second;
            deliver(copy, true, false, false);
        } else {
            deliver(e.data, false, e.skipA, e.skipB);
        }
    }
    flushing_ = false;
}

// Gives each side a contact that names the other object and collider, with the normal pointing
// towards the receiver.
void ContactTracker::deliver(const Pair& p, bool begin, bool skipA, bool skipB) {
    GameObject* oa = p.objectA.get();
    GameObject* ob = p.objectB.get();
    if (!skipA && oa) {
        Contact c{p.objectB, Ref<Component>(p.b.get()), p.point, p.normal, p.impulse};
        deliverToObject(oa, p.trigger, begin, c);
    }
    if (!skipB && ob) {
        Contact c{p.objectA, Ref<Component>(p.a.get()), p.point, -p.normal, p.impulse};
        deliverToObject(ob, p.trigger, begin, c);
    }
}

void ContactTracker::clear() {
    pairs_.clear();
    queue_.clear();
}

}  // namespace engine::physics_detail
