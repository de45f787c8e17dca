/*
 * Reuses scene objects instead of creating and destroying them. Each template name has an Entry
 * with its source, its instances and a stack of idle indices; spawn finds the entry and take pops
 * an idle instance or makes one, while despawn switches the instance off and pushes its index
 * back. where_ leads from an object to its entry and index. Indices are shared between these
 * structures, so instances are appended but not removed singly. Delayed despawns wait in timed_
 * until PoolManager's frame hook calls tick.
 */
#include "engine/core/Pool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Pool::Pool(Scene& scene, std::string name, Transform* holder)
    : scene_(scene), name_(std::move(name)), holder_(holder) {}

void Pool::addTemplate(const std::string& templateName, std::shared_ptr<const Template> tmpl, int preload) {
    Entry& e = entries_[templateName];
    e.tmpl = std::move(tmpl);
    for (int i = 0; i < preload; ++i) make(e);
}

// The entry is keyed by the prototype's name. If that name already has a template, make goes on
// using the template, because it checks tmpl first.
void Pool::addTemplate(GameObject& prototype, int preload) {
    Entry& e = entries_[prototype.name()];
    e.prototype = Ref<GameObject>(&prototype);
    for (int i = 0; i < preload; ++i) make(e);
}

GameObject* Pool::make(Entry& e) {
    GameObject* o = nullptr;
    if (e.tmpl) {
        o = &scene_.instantiate(*e.tmpl, holder_.get(), false);
    } else if (GameObject* proto = e.prototype.get()) {
        // The prototype is held weakly: once it is destroyed, make returns null and spawning works
        // only from idle instances.
        o = &scene_.instantiate(*proto, holder_.get());
        o->setActive(false);
        o->setName(proto->name());
    } else {
        return nullptr;
    }
    // The index is taken before the push_back, so it is the slot the new instance is about to
    // fill.
    where_[o] = Where{&e, e.instances.size()};
    e.instances.push_back({Ref<GameObject>(o), 0});
    e.idle.push_back(e.instances.size() - 1);
    return o;
}

GameObject* Pool::take(Entry& e, glm::vec3 position, glm::quat rotation, Transform* parent) {
    GameObject* o = nullptr;
    Instance* inst = nullptr;
    // An idle slot may have been destroyed or switched on behind the pool's back: skip those.
    while (!e.idle.empty() && !o) {
        Instance& i = e.instances[e.idle.back()];
        e.idle.pop_back();
        if (i.object && !i.object->activeSelf() && !i.object->isDestroyed()) {
            o = i.object.get();
            inst = &i;
        }
    }
    if (!o) {
        // The idle stack is empty at this point and make has just pushed the new instance, so the
        // pop below removes exactly that one. inst is fetched after make because growing the
        // vector can move its elements.
        o = make(e);
        if (!o) return nullptr;
        e.idle.pop_back();
        inst = &e.instances.back();
    }
    // Marks a new use of the instance, which makes delayed despawns from earlier uses recognisable
    // as out of date.
    ++inst->serial;
    Transform& t = o->transform();
    Transform* target = parent ? parent : holder_.get();
    if (t.parent() != target) t.setParent(target, false);
    // Placed before being switched on, so nothing that runs on activation sees the position of the
    // previous use.
    t.setPosition(position);
    t.setRotation(rotation);
    o->setActive(true);
    return o;
}

GameObject* Pool::spawn(const std::string& templateName, glm::vec3 position, glm::quat rotation,
                        Transform* parent) {
    auto it = entries_.find(templateName);
    if (it == entries_.end()) {
        // Unknown names are tried as content paths and kept from then on.
        auto tmpl = scene_.engine().resources().loadTemplate(templateName);
        if (!tmpl) {
            logError("pool ", name_, ": no template '", templateName, "'");
            return nullptr;
        }
        // Stored only after a successful load, so a name that failed is tried again on the next
        // spawn.
        it = entries_.emplace(templateName, Entry{tmpl, {}, {}, {}}).first;
    }
    return take(it->second, position, rotation, parent);
}

GameObject* Pool::spawn(GameObject& prototype, glm::vec3 position, glm::quat rotation, Transform* parent) {
    auto it = entries_.find(prototype.name());
    // A different or destroyed prototype under the same name replaces the entry and starts with no
    // instances, so old clones are not handed out for the new prototype. An entry with a template
    // is kept and used instead.
    if (it == entries_.end() || (it->second.prototype.get() != &prototype && !it->second.tmpl))
        it = entries_.insert_or_assign(prototype.name(), Entry{nullptr, Ref<GameObject>(&prototype), {}, {}})
                 .first;
    return take(it->second, position, rotation, parent);
}

Pool::Instance* Pool::findInstance(const GameObject& o) {
    auto it = where_.find(&o);
    // where_ can outlast what it describes: after an entry is replaced, the index may be past the
    // end or belong to another object, and a new object may sit at a destroyed one's address. The
    // range test and the comparison through the Ref turn these cases into null.
    if (it == where_.end() || it->second.index >= it->second.entry->instances.size()) return nullptr;
    Instance& i = it->second.entry->instances[it->second.index];
    return i.object.get() == &o ? &i : nullptr;
}

void Pool::markIdle(const GameObject& o) {
    auto it = where_.find(&o);
    if (it != where_.end()) it->second.entry->idle.push_back(it->second.index);
}

bool Pool::owns(const GameObject& instance) const {
    return const_cast<Pool*>(this)->findInstance(instance) != nullptr;
}

void Pool::despawn(GameObject& instance) {
    // Despawning twice ends here, so the index is not pushed to the idle stack a second time.
    if (!instance.activeSelf()) return;
    if (!findInstance(instance)) {
        logError("pool ", name_, ": '", instance.name(), "' did not come from this pool");
        return;
    }
    instance.setActive(false);
    if (instance.transform().parent() != holder_.get()) instance.transform().setParent(holder_.get(), false);
    markIdle(instance);
}

void Pool::despawn(GameObject& instance, float seconds) {
    if (seconds <= 0.0f) {
        despawn(instance);
        return;
    }
    Instance* i = findInstance(instance);
    if (!i) {
        logError("pool ", name_, ": '", instance.name(), "' did not come from this pool");
        return;
    }
    // The serial ties the request to this use. If the instance is despawned early and spawned
    // again, its serial goes from 1 to 2, and the request made under 1 is ignored when it falls
    // due.
    timed_.push_back({Ref<GameObject>(&instance), i->serial,
                      scene_.engine().time().time() + static_cast<double>(seconds)});
}

void Pool::tick(double now) {
    if (timed_.empty()) return;
    // Moves requests with at <= now to the back, keeping the order in which they were made. They
    // leave timed_ before any despawn runs, so a request added meanwhile cannot invalidate the
    // loop.
    auto due =
        std::stable_partition(timed_.begin(), timed_.end(), [&](const Timed& t) { return t.at > now; });
    std::vector<Timed> fire(due, timed_.end());
    timed_.erase(due, timed_.end());
    for (auto& t : fire) {
        GameObject* o = t.object.get();
        if (!o) continue;
        Instance* i = findInstance(*o);
        if (i && i->serial == t.serial) despawn(*o);
    }
}

// Destroyed instances keep their slot with an empty reference, so the vector's size would count
// too many.
size_t Pool::instanceCount(const std::string& templateName) const {
    auto it = entries_.find(templateName);
    if (it == entries_.end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.instances.begin(), it->second.instances.end(),
                                             [](auto& i) { return static_cast<bool>(i.object); }));
}

size_t Pool::activeCount(const std::string& templateName) const {
    auto it = entries_.find(templateName);
    if (it == entries_.end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.instances.begin(), it->second.instances.end(),
                                             [](auto& i) { return i.object && i.object->activeSelf(); }));
}

Pool& PoolManager::pool(const std::string& name) {
    auto it = pools_.find(name);
    if (it != pools_.end()) return *it->second;
    GameObject& holder = scene_.createObject(name);
    auto p = std::make_unique<Pool>(scene_, name, &holder.transform());
    // Taken before the move; the Pool itself stays where it is when its unique_ptr changes hands.
    Pool& ref = *p;
    pools_.emplace(name, std::move(p));
    return ref;
}

Pool* PoolManager::find(const std::string& name) {
    auto it = pools_.find(name);
    return it == pools_.end() ? nullptr : it->second.get();
}

void PoolManager::onFrame(FramePhase phase) {
    // Delayed despawns are handled once the frame's updates are over.
    if (phase != FramePhase::AfterUpdate) return;
    double now = scene_.engine().time().time();
    for (auto& [n, p] : pools_) p->tick(now);
}

// Fills the pool before anything asks for it. A template "effects/spark" is registered as "spark";
// without a slash, rfind gives npos, adding 1 wraps to 0 and the whole path is the name. An item
// with both sources set uses its template, and one that yields neither is skipped.
void SpawnPool::onCreate() {
    Pool& p = scene().system<PoolManager>().pool(PoolName);
    for (auto& item : Items) {
        if (!item.Template.empty()) {
            auto t = item.Template.get();
            // Spawned by the template's own name, the last part of its path.
            std::string name = item.Template.path.substr(item.Template.path.rfind('/') + 1);
            if (t) p.addTemplate(name, t, item.Preload);
        } else if (GameObject* proto = item.Prototype.get()) {
            p.addTemplate(*proto, item.Preload);
        }
    }
}

CHOMP_COMPONENT(SpawnPool, "SpawnPool") {
    type.field("PoolName", &SpawnPool::PoolName).field("Items", &SpawnPool::Items);
}

}  // namespace engine
