/*
 * Keeps the table of component types and uses it to move component fields to and from JSON, to
 * copy them and to call methods by name. Registration fills one owning list and two lookup maps
 * that point into it. A type merges in the fields and methods of its bases the first time either
 * is asked for, so that first use must come after the bases have registered. ActionRef builds on
 * this: its codec checks the names when content is read, and invoke looks them up again at the
 * moment of the call.
 */
#include "engine/core/ComponentRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

ComponentRegistry& ComponentRegistry::instance() {
    // Built on the first call, so registrations run by static initialisers find it ready whatever
    // their order.
    static ComponentRegistry r;
    return r;
}

bool ComponentRegistry::insert(std::unique_ptr<ComponentType> t) {
    if (byName_.count(t->name_)) {
        logError("component type '", t->name_, "' registered twice");
        return false;
    }
    // Taken before the move empties t. The pointer stays valid as types_ grows, because the vector
    // moves the unique_ptrs and not the types they own.
    ComponentType* raw = t.get();
    byName_[raw->name_] = raw;
    byType_[raw->type_] = raw;
    types_.push_back(std::move(t));
    return true;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::find(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (auto& t : types_) out.push_back(t->name_);
    std::sort(out.begin(), out.end());
    return out;
}

void ComponentType::resolveBases() const {
    if (basesResolved_) return;
    basesResolved_ = true;
    std::vector<Field> inherited;
    for (auto& b : bases_) {
        auto it = ComponentRegistry::instance().byType_.find(b);
        // A base that is not registered is skipped, and since the flag is already set it is not
        // looked for again.
        if (it == ComponentRegistry::instance().byType_.end()) continue;
        const ComponentType* base = it->second;
        for (auto& f : base->fields()) inherited.push_back(f);
        base->resolveBases();
        // try_emplace keeps an existing entry, so a type's own method wins over a base's of the
        // same name, and an earlier base wins over a later one.
        for (auto& [n, m] : base->methods_) methods_.try_emplace(n, m);
    }
    inherited.insert(inherited.end(), fields_.begin(), fields_.end());
    fields_ = std::move(inherited);
}

const ComponentType::Field* ComponentType::field(std::string_view name) const {
    for (auto& f : fields())
        if (f.name == name) return &f;
    return nullptr;
}

bool ComponentType::invoke(Component& target, std::string_view method) const {
    resolveBases();
    auto it = methods_.find(std::string(method));
    if (it == methods_.end()) return false;
    it->second(target);
    return true;
}

void ComponentType::readFields(Component& c, const Json& j, const ReadContext& ctx) const {
    if (!j.is_object()) ctx.fail("expected a component object, got " + jsonTypeName(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "type") continue;
        const Field* f = field(it.key());
        // f is dereferenced right after this, so the check relies on fail not returning.
        if (!f) ctx.at(it.key()).fail("component " + name_ + " has no field '" + it.key() + "'");
        f->read(c, it.value(), ctx.at(it.key()));
    }
}

Json ComponentType::writeFields(const Component& c, const WriteContext& ctx) const {
    Json out = Json::object();
    out["type"] = name_;
    for (auto& f : fields()) out[f.name] = f.write(c, ctx);
    return out;
}

void ComponentType::copyFields(const Component& src, Component& dst, const CloneContext& ctx) const {
    for (auto& f : fields()) f.copy(src, dst, ctx);
}

bool ActionRef::invoke() const {
    GameObject* obj = target.get();
    if (!obj) {
        logError("action ", component, ".", method, ": its target object is gone");
        return false;
    }
    const ComponentType* t = ComponentRegistry::instance().find(component);
    if (!t) {
        logError("action ", component, ".", method, ": no component type ", component);
        return false;
    }
    for (auto& c : obj->components()) {
        const ComponentType* ct = ComponentRegistry::instance().find(typeid(*c));
        // The match is on the exact type: a component of a derived class does not count. A
        // destroyed one is passed over, so a live one after it can still take the call.
        if (ct == t && !c->isDestroyed()) {
            if (t->invoke(*c, method)) return true;
            logError("action ", component, ".", method, ": no such method");
            return false;
        }
    }
    logError("action ", component, ".", method, ": '", obj->name(), "' has no ", component);
    return false;
}

void FieldCodec<ActionRef>::read(const Json& j, ActionRef& v, const ReadContext& ctx) {
    if (j.is_null()) {
        v = ActionRef{};
        return;
    }
    if (!j.is_object() || !j.contains("call") || !j["call"].is_string())
        ctx.fail("expected {\"target\": \"@path\", \"call\": \"Type.Method\"}");
    FieldCodec<Ref<GameObject>>::read(j.value("target", Json("@")), v.target, ctx.at("target"));
    std::string call = j["call"].get<std::string>();
    // Splits at the last dot, so the type name may hold dots itself: "A.B.Run" gives component
    // "A.B" and method "Run".
    size_t dot = call.rfind('.');
    if (dot == std::string::npos) ctx.at("call").fail("expected \"Type.Method\", got \"" + call + "\"");
    v.component = call.substr(0, dot);
    v.method = call.substr(dot + 1);
    const ComponentType* t = ComponentRegistry::instance().find(v.component);
    if (!t) ctx.at("call").fail("no component type " + v.component);
    if (!t->hasMethod(v.method)) ctx.at("call").fail(v.component + " has no method " + v.method);
}

Json FieldCodec<ActionRef>::write(const ActionRef& v, const WriteContext& ctx) {
    // read turns null back into an empty ActionRef, so an unset action survives a round trip.
    if (v.empty()) return nullptr;
    return Json{{"target", FieldCodec<Ref<GameObject>>::write(v.target, ctx)},
                {"call", v.component + "." + v.method}};
}

}  // namespace engine
