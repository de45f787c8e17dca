/*
 * Turns JSON object trees into scene objects and writes objects back as JSON. Text passes through
 * parse, with its depth limit, to fromJson, where checkNode refuses unknown keys, types and
 * fields; Builder relies on that and does not check them again. Building takes two passes: build()
 * creates all objects and components and notes which fields wait, then applyFields() reads them
 * when the whole tree stands. A Scene::ConstructionScope around both holds the component hooks
 * back until the fields are set, and a failure on the way discards the partial tree.
 */
#include "engine/core/Template.h"

#include <set>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// The complete set of keys a node may have: checkNode refuses others, so a new key must be added
// here too. A "comment" is accepted but not read when building.
const std::set<std::string> kNodeKeys = {"name",     "tag",      "layer",     "active",
                                         "position", "rotation", "scale",     "components",
                                         "children", "template", "overrides", "comment"};

// Far deeper than any object tree is built; a tree past it would exhaust the stack of the recursive
// walks below (checking, building, writing back), so it is refused as bad content.
constexpr int kMaxChildDepth = 64;
// Each child level costs two JSON levels, the list and the object in it. So 64 levels of children
// take 128 of the 256, and the rest is left for components and their field values.
constexpr int kMaxJsonDepth = 4 * kMaxChildDepth;

// Checks what can be known without building. The place grows with the descent, as in
// "/children/2/components/0/type", and goes into the error. A named template is not loaded here,
// so a missing one shows only in build().
void checkNode(const std::string& file, const Json& node, const std::string& place, int depth = 0) {
    // The root has depth 0, so level 64 still passes and 65 is refused.
    if (depth > kMaxChildDepth)
        throw ContentError(file, place,
                           "children nest deeper than " + std::to_string(kMaxChildDepth) + " levels");
    if (!node.is_object())
        throw ContentError(file, place, "expected an object node, got " + jsonTypeName(node));
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!kNodeKeys.count(it.key()))
            throw ContentError(file, place + "/" + it.key(), "unknown key '" + it.key() + "'");
    auto checkComponents = [&](const char* key) {
        if (!node.contains(key)) return;
        const Json& list = node[key];
        if (!list.is_array()) throw ContentError(file, place + "/" + key, "expected a list");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string p = place + "/" + key + "/" + std::to_string(i);
            const Json& c = list[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                throw ContentError(file, p, "a component needs a \"type\"");
            std::string type = c["type"].get<std::string>();
            const ComponentType* t = ComponentRegistry::instance().find(type);
            if (!t) throw ContentError(file, p + "/type", "unknown component type '" + type + "'");
            // Only the field names are checked; the values are first read in applyFields().
            for (auto f = c.begin(); f != c.end(); ++f)
                if (f.key() != "type" && !t->field(f.key()))
                    throw ContentError(file, p + "/" + f.key(),
                                       "component " + type + " has no field '" + f.key() + "'");
        }
    };
    checkComponents("components");
    checkComponents("overrides");
    if (node.contains("template") && !node["template"].is_string())
        throw ContentError(file, place + "/template", "expected a template path");
    if (node.contains("children")) {
        const Json& ch = node["children"];
        if (!ch.is_array()) throw ContentError(file, place + "/children", "expected a list");
        for (size_t i = 0; i < ch.size(); ++i)
            checkNode(file, ch[i], place + "/children/" + std::to_string(i), depth + 1);
    }
}

// A component whose fields are still to be read, with the JSON they come from and the file, place
// and root to read them against.
struct PendingFields {
    Component* component;
    const Json* json;
    ReadContext ctx;
};

// Builds one tree; use a new one for each. The order of pending_ matters: an instanced template
// queues its own fields before the outer node queues its overrides, so a field set by both ends
// with the override's value.
class Builder {
public:
    Builder(Scene& scene) : scene_(scene) {}

    GameObject& build(const Template& t, const Json& node, const std::string& place, Transform* parent,
                      GameObject* root, int depth) {
        const std::string& file = t.path();
        // Counts templates inside templates, not children, which pass the same depth on. It lets 0
        // to 32 through and stops a template that includes itself before the stack runs out.
        if (depth > 32)
            throw ContentError(file, place, "templates nest too deep (a template includes itself?)");
        GameObject* obj;
        if (node.contains("template")) {
            std::string path = node["template"].get<std::string>();
            auto inner = Engine::current().resources().loadTemplate(path);
            if (!inner) throw ContentError(file, place + "/template", "no template '" + path + "'");
            // The inner template gets no root, so its top object becomes its own and its
            // references stay inside it. The place starts anew because errors in there name the
            // inner file.
            obj = &build(*inner, inner->json(), "", parent, nullptr, depth + 1);
        } else {
            obj = &scene_.createObject(node.value("name", std::string("GameObject")), parent);
        }
        // Kept from the first object made, which is the top of the tree as parents come before
        // children. discard() needs it after a failure.
        if (!first_) first_ = obj;
        if (!root) root = obj;
        // Runs after the instanced template was built, so that the name, position and other keys
        // of this node replace the template's own.
        applyNode(file, node, place, *obj);
        // Overrides are read against the outer root, unlike the inner template's own fields.
        ReadContext base{file, place, root};
        const char* listKey = node.contains("template") ? "overrides" : "components";
        if (node.contains(listKey)) {
            const Json& list = node[listKey];
            for (size_t i = 0; i < list.size(); ++i) {
                const Json& c = list[i];
                const ComponentType* type = ComponentRegistry::instance().find(c["type"].get<std::string>());
                ReadContext ctx = base.at(listKey).at(i);
                Component* target = nullptr;
                if (node.contains("template")) {
                    // An override sets fields of the instance's first component of that type.
                    for (auto& existing : obj->components())
                        if (ComponentRegistry::instance().find(typeid(*existing)) == type) {
                            target = existing.get();
                            break;
                        }
                    if (!target) ctx.fail("the instanced template has no " + type->name() + " to override");
                } else {
                    auto made = type->create();
                    if (!made) ctx.fail("component type " + type->name() + " cannot be created from content");
                    // The open construction scope keeps onCreate and onEnable from running on a
                    // component that has only its default values.
                    target = &obj->addComponent(std::move(made));
                }
                // Not read yet, because a field may refer to an object further down the tree that
                // does not exist so far.
                pending_.push_back({target, &c, ctx});
            }
        }
        if (node.contains("children")) {
            const Json& ch = node["children"];
            for (size_t i = 0; i < ch.size(); ++i)
                build(t, ch[i], place + "/children/" + std::to_string(i), &obj->transform(), root, depth);
        }
        return *obj;
    }

    void applyFields() {
        for (auto& p : pending_) {
            const ComponentType* type = ComponentRegistry::instance().find(typeid(*p.component));
            type->readFields(*p.component, *p.json, p.ctx);
        }
        pending_.clear();
    }

private:
    // Writes only the keys present; the others keep what createObject or the instanced template
    // gave. The context has no root, as none of these values refers to an object.
    void applyNode(const std::string& file, const Json& node, const std::string& place, GameObject& obj) {
        ReadContext ctx{file, place, nullptr};
        if (node.contains("name")) {
            std::string n;
            FieldCodec<std::string>::read(node["name"], n, ctx.at("name"));
            obj.setName(n);
        }
        if (node.contains("tag")) {
            std::string tag;
            FieldCodec<std::string>::read(node["tag"], tag, ctx.at("tag"));
            obj.setTag(tag);
        }
        if (node.contains("layer")) {
            const Json& l = node["layer"];
            // A number is taken as the layer itself, while a name is looked up and a negative
            // index means it is unknown.
            if (l.is_number_integer()) {
                obj.setLayer(l.get<int>());
            } else if (l.is_string()) {
                int idx = Layers::index(l.get<std::string>());
                if (idx < 0) ctx.at("layer").fail("unknown layer '" + l.get<std::string>() + "'");
                obj.setLayer(idx);
            } else {
                ctx.at("layer").fail("expected a layer name");
            }
        }
        Transform& tr = obj.transform();
        if (node.contains("position")) {
            glm::vec3 p;
            FieldCodec<glm::vec3>::read(node["position"], p, ctx.at("position"));
            tr.setLocalPosition(p);
        }
        if (node.contains("rotation")) {
            glm::quat q;
            FieldCodec<glm::quat>::read(node["rotation"], q, ctx.at("rotation"));
            tr.setLocalRotation(q);
        }
        if (node.contains("scale")) {
            glm::vec3 s;
            FieldCodec<glm::vec3>::read(node["scale"], s, ctx.at("scale"));
            tr.setLocalScale(s);
        }
        if (node.contains("active")) {
            bool a = true;
            FieldCodec<bool>::read(node["active"], a, ctx.at("active"));
            obj.setActive(a);
        }
    }

public:
    GameObject* first() const { return first_; }

private:
    Scene& scene_;
    std::vector<PendingFields> pending_;
    GameObject* first_ = nullptr;
};

}  // namespace

std::shared_ptr<const Template> Template::parse(const std::string& path, const std::string& text) {
    Json root;
    try {
        // Refused while reading, before a deep tree exists to be walked (or copied) recursively.
        root = Json::parse(text, [&](int depth, Json::parse_event_t, Json&) {
            if (depth > kMaxJsonDepth)
                throw ContentError(path, "depth " + std::to_string(depth),
                                   "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
            // Keeps the value just read; false would make the parser drop it.
            return true;
        });
    } catch (const Json::parse_error& e) {
        // Json::parse_error derives from Json::exception, so it has to be caught first to report
        // the byte position.
        throw ContentError(path, "byte " + std::to_string(e.byte),
                           std::string("malformed JSON: ") + e.what());
    } catch (const Json::exception& e) {
        // Not a syntax error but as bad: a number past the range of a double, for one.
        throw ContentError(path, "", std::string("malformed JSON: ") + e.what());
    }
    return fromJson(path, std::move(root));
}

namespace {
// Nothing half-built stays behind, nor starts: its fields were never applied, so its hooks would
// only log faults of their own ahead of the content error that stopped it.
void discard(Scene& scene, GameObject* partial) {
    // Null when the failure came before the first object was made.
    if (!partial) return;
    // Inactive before the scope closes, so the refresh there runs neither onCreate nor onEnable.
    // The object itself goes with the next sweep.
    partial->setActive(false);
    scene.destroy(*partial);
}
}  // namespace

std::shared_ptr<const Template> Template::fromJson(const std::string& path, Json root) {
    // Comes first, so no Template is made from a tree that fails the check.
    checkNode(path, root, "");
    auto t = std::make_shared<Template>();
    t->path_ = path;
    t->root_ = std::move(root);
    return t;
}

GameObject& Template::instantiate(Scene& scene, Transform* parent, bool active) const {
    GameObject* made = nullptr;
    {
        // Lives until the end of this block, so the hooks run after the fields are read and after
        // the setActive(false) below. A template made inactive therefore gets no onCreate until it
        // is activated. Within an outer scope the hooks wait for that one.
        Scene::ConstructionScope scope(scene);
        Builder b(scene);
        try {
            made = &b.build(*this, root_, "", parent, nullptr, 0);
            b.applyFields();
        } catch (...) {
            discard(scene, b.first());
            throw;
        }
        if (!active) made->setActive(false);
    }
    return *made;
}

void Template::instantiateAsScene(Scene& scene) const {
    // One scope spans all the roots, so no hook runs until the last root is built.
    Scene::ConstructionScope scope(scene);
    if (!root_.contains("children")) return;
    // Each root object is its own template root: references do not cross between them.
    const Json& ch = root_["children"];
    // The keys of the top node itself are not applied; only its children become objects.
    for (size_t i = 0; i < ch.size(); ++i) {
        Builder b(scene);
        try {
            b.build(*this, ch[i], "/children/" + std::to_string(i), nullptr, nullptr, 0);
            b.applyFields();
        } catch (...) {
            discard(scene, b.first());
            throw;
        }
    }
}

namespace {
// The reverse of build(). An untagged object, layer 0 and the active state are left out as
// defaults, while the transform is written in every case. Instanced templates come out as plain
// nodes, with no "template" or "overrides".
Json writeNode(GameObject& obj, GameObject& root) {
    Json n = Json::object();
    n["name"] = obj.name();
    if (obj.tag() != "Untagged") n["tag"] = obj.tag();
    // A layer without a name is written as its number, which applyNode() reads as well.
    if (obj.layer() != 0)
        n["layer"] = Layers::name(obj.layer()).empty() ? Json(obj.layer()) : Json(Layers::name(obj.layer()));
    if (!obj.activeSelf()) n["active"] = false;
    WriteContext wctx{&root};
    Transform& t = obj.transform();
    n["position"] = FieldCodec<glm::vec3>::write(t.localPosition(), wctx);
    n["rotation"] = FieldCodec<glm::quat>::write(t.localRotation(), wctx);
    n["scale"] = FieldCodec<glm::vec3>::write(t.localScale(), wctx);
    Json comps = Json::array();
    for (auto& c : obj.components()) {
        const ComponentType* type = ComponentRegistry::instance().find(typeid(*c));
        // Components of unregistered types are skipped, so they are missing from the result.
        if (type) comps.push_back(type->writeFields(*c, wctx));
    }
    if (!comps.empty()) n["components"] = comps;
    Json kids = Json::array();
    for (Transform* c : t.children()) kids.push_back(writeNode(c->gameObject(), root));
    if (!kids.empty()) n["children"] = kids;
    return n;
}
}  // namespace

Json Template::write(GameObject& root) {
    // The object written is also the root its references are expressed against.
    return writeNode(root, root);
}

std::shared_ptr<const Template> TemplateRef::get() const {
    // An empty path means no template and is not logged; a path that cannot be found is. Both
    // return null, so callers must check.
    if (path.empty()) return nullptr;
    auto t = Engine::current().resources().loadTemplate(path);
    if (!t) logError("template '", path, "' not found");
    return t;
}

}  // namespace engine
