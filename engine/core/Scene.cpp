/*
 * Drives components through their hooks and keeps the lists a frame walks. A new component enters
 * through componentAdded; refreshComponent then compares the state it should have with its live_
 * flag and runs the hooks that close the gap. runStarts, update and lateUpdate call the components
 * that got this far, while destroy() only marks and queues, leaving the last hooks and the freeing
 * to sweep. Because hooks may change the scene in the middle of a walk, removed components are
 * nulled in place, and sweep closes the gaps afterwards and renumbers the slots.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
    unload();
}

// Scopes nest by count, so only the outermost one releases the waiting components. The list is
// moved out first, because a hook may open a scope of its own and fill pendingAwake_ again. A
// component listed twice does no harm: its second refresh finds nothing left to change.
Scene::ConstructionScope::~ConstructionScope() {
    if (--scene_.constructing_ > 0) return;
    auto pending = std::move(scene_.pendingAwake_);
    scene_.pendingAwake_.clear();
    for (auto& r : pending)
        if (Component* c = r.get()) scene_.refreshComponent(*c);
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    ref.sceneIndex_ = objects_.size();
    objects_.push_back(std::move(obj));
    // Each object starts as a root; parentChanged takes it off this list once it has a parent.
    roots_.push_back(&ref);
    if (parent) ref.transform().setParent(parent, false);
    return ref;
}

void Scene::componentAdded(Component& c) {
    // The slots are the indexes the three push_backs below will use, so they must be read before
    // them. Both hook lists take the component unseen; runHooks drops it later if its hook is the
    // default.
    c.sceneSlot_[0] = components_.size();
    c.sceneSlot_[1] = updaters_.size();
    c.sceneSlot_[2] = lateUpdaters_.size();
    components_.push_back(&c);
    updaters_.push_back({&c, false});
    lateUpdaters_.push_back({&c, false});
    ++componentsRevision_;
    c.listed_ = Component::kUpdateHook | Component::kLateUpdateHook;
    refreshComponent(c);
}

// May be called at any time and repeatedly: hooks run only where the flags differ from the wanted
// state. While a construction scope is open it only queues the component.
void Scene::refreshComponent(Component& c) {
    if (c.destroyedHookRan_) return;
    if (constructing_ > 0) {
        pendingAwake_.emplace_back(&c);
        return;
    }
    GameObject& o = c.gameObject();
    bool objectActive = o.activeInHierarchy();
    if (objectActive && !c.created_) {
        // Set before the hook, so that a refresh caused by onCreate itself cannot run it a second
        // time.
        c.created_ = true;
        guardedHook(c, "onCreate", [&] { c.onCreate(); });
    }
    // Asks for the active state again instead of using objectActive, since onCreate may have
    // deactivated or destroyed the object.
    bool want = o.activeInHierarchy() && c.enabled_ && c.created_ && !c.destroyMarked_ && !o.destroyMarked_;
    if (want && !c.live_) {
        c.live_ = true;
        refreshHookEntries(c);
        guardedHook(c, "onEnable", [&] { c.onEnable(); });
        // A component switched off and on before its start must not be queued twice.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStart_.emplace_back(&c);
        }
    } else if (!want && c.live_) {
        c.live_ = false;
        refreshHookEntries(c);
        guardedHook(c, "onDisable", [&] { c.onDisable(); });
    }
    // Disabling just the component leaves its routines running; only an inactive object stops
    // them.
    if (!o.activeInHierarchy()) engine_.routines().stopOwnedBy(c.id());
}

void Scene::activationChanged(GameObject& o) {
    // Hooks may add or remove components, so the walk uses a copy of weak references and skips
    // those that are gone.
    std::vector<Ref<Component>> snapshot;
    for (auto& c : o.components_) snapshot.emplace_back(c.get());
    for (auto& r : snapshot)
        if (Component* c = r.get()) refreshComponent(*c);
}

// Compares the list with the actual parent, so a repeated call changes nothing. A new root goes to
// the end.
void Scene::parentChanged(GameObject& o) {
    auto it = std::find(roots_.begin(), roots_.end(), &o);
    bool isRoot = o.transform().parent() == nullptr;
    if (isRoot && it == roots_.end()) roots_.push_back(&o);
    if (!isRoot && it != roots_.end()) roots_.erase(it);
}

int Scene::rootIndexOf(const GameObject& o) const {
    auto it = std::find(roots_.begin(), roots_.end(), &o);
    return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void Scene::setRootIndex(GameObject& o, int index) {
    auto it = std::find(roots_.begin(), roots_.end(), &o);
    if (it == roots_.end()) return;
    roots_.erase(it);
    // Clamped after the erase, when the size is the last valid position: with three roots, index 5
    // becomes 2 and the object goes last.
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, &o);
}

void Scene::destroy(GameObject& object) {
    if (object.destroyMarked_) return;
    // The whole subtree is marked but only its top is queued, as destroyNow descends by itself. No
    // hook runs here and live_ stays set, so updates can still reach the components until the
    // sweep.
    markDestroy(object);
    destroyQueue_.emplace_back(&object);
}

void Scene::destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        destroy(object);
        return;
    }
    // Stored as an absolute time: a delay of 2.5 asked for at 10.0 falls due at 12.5.
    delayed_.push_back({Ref<GameObject>(&object), engine_.time().time() + static_cast<double>(delaySeconds)});
}

void Scene::destroy(Component& component) {
    if (component.destroyMarked_) return;
    component.destroyMarked_ = true;
    componentDestroyQueue_.emplace_back(&component);
}

void Scene::markDestroy(GameObject& o) {
    o.destroyMarked_ = true;
    for (Transform* c : o.transform().children()) markDestroy(c->gameObject());
}

GameObject* Scene::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        // "A/B/C" looks for "B/C" below each active root named "A", going on to the next root of
        // that name if one has no match.
        size_t slash = nameOrPath.find('/');
        std::string_view rootName = nameOrPath.substr(0, slash);
        for (GameObject* r : roots_) {
            if (r->name() != rootName || !r->activeInHierarchy()) continue;
            if (Transform* t = r->transform().find(nameOrPath.substr(slash + 1)))
                if (t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
        return nullptr;
    }
    // The first match wins, but destroyNow moves objects between slots, so this need not be the
    // oldest one.
    for (auto& o : objects_)
        if (o && o->name() == nameOrPath && o->activeInHierarchy() && !o->destroyMarked_) return o.get();
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o && o->tag() == tag && o->activeInHierarchy() && !o->destroyMarked_) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && o->tag() == tag && o->activeInHierarchy() && !o->destroyMarked_) out.push_back(o.get());
    return out;
}

void Scene::holdContentError(std::exception_ptr error) {
    if (!heldContentError_) heldContentError_ = std::move(error);
}

void Scene::throwHeldContentError() const {
    if (heldContentError_) std::rethrow_exception(heldContentError_);
}

void Scene::runStarts() {
    while (!pendingStart_.empty()) {
        // An onStart may queue further components; the outer loop starts those in this same call.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& r : batch) {
            Component* c = r.get();
            if (!c) continue;
            // Cleared before the live check, so that a component disabled while it waited can be
            // queued again when it is next enabled.
            c->startQueued_ = false;
            if (c->started_ || !c->live_) continue;
            c->started_ = true;
            refreshHookEntries(*c);
            guardedHook(*c, "onStart", [&] { c->onStart(); });
        }
    }
    if (!building_) return;
    building_ = false;
    throwHeldContentError();
}

template <class Call>
void Scene::runHooks(std::vector<HookEntry>& list, uint8_t hook, const char* name, Call call) {
    // Hooks may add components (the list grows) and change any component's flags.
    size_t n = list.size();
    // The length was taken beforehand, so components added by a hook wait for the next call.
    // Access goes by index because the vector may reallocate meanwhile.
    for (size_t i = 0; i < n; ++i) {
        if (!list[i].runs) continue;
        Component* c = list[i].component;
        guardedHook(*c, name, [&] { call(*c); });
        if (c->defaultHooks_ & hook) {
            // Emptied rather than erased, which would shift the entries behind it away from their
            // recorded slots.
            list[i] = {nullptr, false};
            c->listed_ &= ~hook;
            componentsDirty_ = true;
        }
    }
}

void Scene::refreshHookEntries(Component& c) {
    bool runs = c.live_ && c.started_;
    auto refresh = [&](std::vector<HookEntry>& list, int which, uint8_t hook) {
        size_t slot = c.sceneSlot_[which];
        // The slot counts only if the entry still holds this component, so an outdated number
        // cannot touch a neighbour's flag.
        if ((c.listed_ & hook) && slot < list.size() && list[slot].component == &c) list[slot].runs = runs;
    };
    refresh(updaters_, 1, Component::kUpdateHook);
    refresh(lateUpdaters_, 2, Component::kLateUpdateHook);
}

void Scene::update() {
    runHooks(updaters_, Component::kUpdateHook, "onUpdate", [](Component& c) { c.onUpdate(); });
}

void Scene::lateUpdate() {
    runHooks(lateUpdaters_, Component::kLateUpdateHook, "onLateUpdate",
             [](Component& c) { c.onLateUpdate(); });
}

void Scene::forget(Component& c) {
    if (size_t slot = c.sceneSlot_[0]; slot < components_.size() && components_[slot] == &c)
        components_[slot] = nullptr;
    auto drop = [&](std::vector<HookEntry>& list, int which, bool listed) {
        if (!listed) return;
        size_t slot = c.sceneSlot_[which];
        if (slot < list.size() && list[slot].component == &c) list[slot] = {nullptr, false};
    };
    drop(updaters_, 1, c.listed_ & Component::kUpdateHook);
    drop(lateUpdaters_, 2, c.listed_ & Component::kLateUpdateHook);
    c.listed_ = 0;
    componentsDirty_ = true;
    ++componentsRevision_;
}

void Scene::runSystems(FramePhase phase) {
    // The size is read at each step, so a system created during the phase still gets its call in
    // it.
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->onFrame(phase);
}

void Scene::tickDelayedDestroys() {
    if (delayed_.empty()) return;
    double now = engine_.time().time();
    auto due =
        std::stable_partition(delayed_.begin(), delayed_.end(), [&](const Delayed& d) { return d.at > now; });
    std::vector<Delayed> fire(due, delayed_.end());
    delayed_.erase(due, delayed_.end());
    for (auto& d : fire)
        if (GameObject* o = d.object.get()) destroy(*o);
}

void Scene::destroyNow(GameObject& o) {
    // Children first, then this object's components, then the object itself.
    for (Transform* c : std::vector<Transform*>(o.transform().children())) destroyNow(c->gameObject());
    for (auto& c : o.components_) {
        if (c->live_) {
            c->live_ = false;
            refreshHookEntries(*c);
            guardedHook(*c, "onDisable", [&] { c->onDisable(); });
        }
        engine_.routines().stopOwnedBy(c->id());
        // onDestroy is the counterpart of onCreate, so a component never created does not get it.
        if (c->created_ && !c->destroyedHookRan_) guardedHook(*c, "onDestroy", [&] { c->onDestroy(); });
        c->destroyedHookRan_ = true;
        forget(*c);
    }
    componentsDirty_ = true;
    // Done before the removal from roots_, because an object without a parent may be listed there
    // again by parentChanged.
    if (o.transform().parent()) o.transform().setParent(nullptr, false);
    auto rit = std::find(roots_.begin(), roots_.end(), &o);
    if (rit != roots_.end()) roots_.erase(rit);
    // Swap the last object into the freed slot.
    size_t idx = o.sceneIndex_;
    // The index is read this late because removing the children may have moved this object. With
    // five objects and index 1, the object in slot 4 moves to slot 1 and takes that index. The
    // dead one is freed last, once the lists agree again.
    std::unique_ptr<GameObject> dead = std::move(objects_[idx]);
    if (idx + 1 != objects_.size()) {
        objects_[idx] = std::move(objects_.back());
        objects_[idx]->sceneIndex_ = idx;
    }
    objects_.pop_back();
    dead.reset();
}

void Scene::sweep() {
    tickDelayedDestroys();
    // Hooks may destroy more, so this repeats until both queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            GameObject& o = c->gameObject();
            if (c->live_) {
                c->live_ = false;
                refreshHookEntries(*c);
                guardedHook(*c, "onDisable", [&] { c->onDisable(); });
            }
            engine_.routines().stopOwnedBy(c->id());
            if (c->created_ && !c->destroyedHookRan_) guardedHook(*c, "onDestroy", [&] { c->onDestroy(); });
            c->destroyedHookRan_ = true;
            forget(*c);
            auto& list = o.components_;
            list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }),
                       list.end());
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : objs)
            if (GameObject* o = r.get()) destroyNow(*o);
    }
    // Closing gaps waits until the hooks are done. In A, null, C the component C moves from slot 2
    // to 1 and must be told so.
    if (componentsDirty_) {
        components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->sceneSlot_[0] = i;
        auto compact = [](std::vector<HookEntry>& list, int which) {
            std::erase_if(list, [](const HookEntry& e) { return e.component == nullptr; });
            for (size_t i = 0; i < list.size(); ++i) list[i].component->sceneSlot_[which] = i;
        };
        compact(updaters_, 1);
        compact(lateUpdaters_, 2);
        componentsDirty_ = false;
    }
}

void Scene::unload() {
    // Systems hear of the unload while the objects still exist, and are themselves freed only
    // after the last onDestroy hook.
    for (SceneSystem* s : systemOrder_) s->onSceneUnload();
    delayed_.clear();
    for (GameObject* r : std::vector<GameObject*>{roots_}) destroy(*r);
    sweep();
    // Objects created by onDestroy hooks during the sweep.
    while (!roots_.empty()) {
        for (GameObject* r : std::vector<GameObject*>{roots_}) destroy(*r);
        sweep();
    }
    systemOrder_.clear();
    systems_.clear();
}

}  // namespace engine
