#pragma once
// A template is an object tree from a JSON content file:
//   { "name": "Car", "tag": "Vehicle", "layer": "Obstacle", "active": true,
//     "position": [0,0,0], "rotation": [0,90,0], "scale": [1,1,1],
//     "components": [ {"type": "Vehicle", "Health": 300, "HealthBar": "@Bar"} ],
//     "children": [ {"name": "Bar", ...}, {"template": "Props/Wheel", "position": [1,0,1],
//                                          "overrides": [{"type": "MeshRenderer", "Color": "#333333"}]} ] }
// References ("@Bar", "@Body/Head") point inside the template; "@" is its root. A node with
// "template" instances another template there (its references stay inside it).
#include <memory>
#include <string>

#include "engine/core/Fields.h"

namespace engine {

class Scene;
class GameObject;
class Transform;

class Template {
public:
    // Parses and checks the structure (keys, component types, field names). Throws ContentError.
    static std::shared_ptr<const Template> parse(const std::string& path, const std::string& text);
    static std::shared_ptr<const Template> fromJson(const std::string& path, Json root);

    const std::string& path() const { return path_; }
    const Json& json() const { return root_; }

    // Makes the object tree in the scene; throws ContentError for bad values or references.
    GameObject& instantiate(Scene& scene, Transform* parent = nullptr, bool active = true) const;
    // For scene templates: the root's children become root objects of the scene.
    void instantiateAsScene(Scene& scene) const;

    // Writes an object tree back in template form (components by their registered fields).
    static Json write(GameObject& root);

private:
    std::string path_;
    Json root_;
};

// A field naming a template by resource path ("Props/Car"); loaded on first use.
struct TemplateRef {
    std::string path;
    bool empty() const { return path.empty(); }
    // Null when there is no such template (an error line names it); throws ContentError when malformed.
    std::shared_ptr<const Template> get() const;
};

template <>
struct FieldCodec<TemplateRef> : PlainCopy<TemplateRef> {
    static void read(const Json& j, TemplateRef& v, const ReadContext& ctx) {
        if (j.is_null()) {
            v.path.clear();
            return;
        }
        if (!j.is_string()) ctx.fail("expected a template path, got " + jsonTypeName(j));
        v.path = j.get<std::string>();
    }
    static Json write(const TemplateRef& v, const WriteContext&) {
        return v.path.empty() ? Json(nullptr) : Json(v.path);
    }
};

}  // namespace engine
