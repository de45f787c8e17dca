#pragma once
// Turns the touching collider pairs of each physics step into begin and end events and delivers them
// to the components of both objects. Pairs are keyed by collider, so a body rebuilt underneath keeps
// its contacts. Events are queued and delivered outside Bullet; hooks may enable, disable or destroy
// anything, including colliders of pairs still waiting in the queue.
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Contact.h"
#include "engine/core/GameObject.h"

namespace engine {
class Collider;
}

namespace engine::physics_detail {

class ContactTracker {
public:
    struct Touch {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};  // from b towards a
        float impulse = 0.0f;
        float distance = 0.0f;  // deepest point; negative means penetrating
    };

    // A touching pair stays touching until it separates by more than this.
    static constexpr float kKeepDistance = 0.01f;

    // The pairs Bullet found in the last step, touching or not (duplicates are folded).
    void update(const std::vector<Touch>& candidates);
    // Ends every pair of the collider (not delivered when silent, e.g. while the scene unloads).
    void removeCollider(const Collider& c, bool silent);
    // Delivers the queued events. Calls made while delivering return at once; the outer call goes on.
    void flush();
    void clear();
    size_t pairCount() const { return pairs_.size(); }
    bool touching(const Collider& a, const Collider& b) const;

private:
    using Key = std::pair<uint64_t, uint64_t>;
    struct Pair {
        Ref<Collider> a, b;
        Ref<GameObject> objectA, objectB;
        bool trigger = false;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};
        float impulse = 0.0f;
        bool delivered = false;
    };
    struct Event {
        bool begin = true;
        Key key;
        Pair data;  // for ends: the pair as it was
        bool skipA = false, skipB = false;
    };
    static uint64_t keyOf(const Collider& c);
    void deliver(const Pair& p, bool begin, bool skipA, bool skipB);

    std::map<Key, Pair> pairs_;
    std::deque<Event> queue_;
    bool flushing_ = false;
};

}  // namespace engine::physics_detail
