/*
 * Holds the parts of the field codecs that need the full GameObject and Transform types, plus the
 * vector and rotation readers. References travel as text: objectPath turns a pointer into "@A/B"
 * relative to the context's root, and resolveObjectPath turns it back. The Transform codec goes
 * through the GameObject codec, so both share the same checks and error messages. A read that
 * meets unsuitable JSON leaves through ctx.fail, which throws, so the code after such a check can
 * rely on it.
 */
#include "engine/core/Fields.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

std::string jsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a whole number";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        // Reached by the JSON library's remaining kinds, binary and discarded.
        default:
            return "an unsupported value";
    }
}

// Both "@" and "@." give the root itself. For "@A/B" the text after the '@' goes to the root
// transform's find, so the path is relative to the root and does not contain the root's own name.
GameObject* resolveObjectPath(const std::string& path, GameObject* root) {
    if (!root || path.empty() || path[0] != '@') return nullptr;
    std::string rest = path.substr(1);
    if (rest.empty() || rest == ".") return root;
    Transform* t = root->transform().find(rest);
    return t ? &t->gameObject() : nullptr;
}

// Walks up from the target and puts each name in front, stopping before the root: for Root/A/B it
// builds "B", then "A/B", and returns "@A/B". If root is null or not an ancestor, the walk runs to
// the topmost object and includes its name.
std::string objectPath(const GameObject* target, const GameObject* root) {
    if (!target) return {};
    if (target == root) return "@";
    std::string path;
    for (const GameObject* o = target; o && o != root; o = o->parentObject())
        path = o->name() + (path.empty() ? "" : "/" + path);
    return "@" + path;
}

template <int N>
void VecCodec<N>::read(const Json& j, V& v, const ReadContext& ctx) {
    if constexpr (N >= 3) {
        // Colours may be written as "#rrggbb" or "#rrggbbaa".
        if (j.is_string()) {
            std::string s = j.get<std::string>();
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
                char* end = nullptr;
                unsigned long bits = std::strtoul(s.c_str() + 1, &end, 16);
                if (end && *end == '\0') {
                    // Six digits carry no alpha, so opaque is appended to give both forms one
                    // layout: "#ff8000" becomes 0xff8000ff and yields 1, 0.502, 0, 1. A
                    // three-component vector then leaves the alpha out.
                    if (s.size() == 7) bits = (bits << 8) | 0xff;
                    float c[4] = {((bits >> 24) & 0xff) / 255.0f, ((bits >> 16) & 0xff) / 255.0f,
                                  ((bits >> 8) & 0xff) / 255.0f, (bits & 0xff) / 255.0f};
                    for (int i = 0; i < N; ++i) v[i] = c[i];
                    return;
                }
            }
            ctx.fail("expected a colour \"#rrggbb\", got \"" + s + "\"");
        }
    }
    if (j.is_number() && N == 3) {  // a single number stands for a uniform value (scales)
        v = V(j.get<float>());
        return;
    }
    if (!j.is_array() || j.size() != N) ctx.fail("expected a list of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number())
            ctx.at(static_cast<size_t>(i)).fail("expected a number, got " + jsonTypeName(j[i]));
        v[i] = j[i].get<float>();
    }
}
// The body of read is in this source file, so each size in use must be instantiated here; a codec
// for another size would compile against the header and then fail to link.
template struct VecCodec<2>;
template struct VecCodec<3>;
template struct VecCodec<4>;

void FieldCodec<glm::quat>::read(const Json& j, glm::quat& v, const ReadContext& ctx) {
    glm::vec3 e;
    // Goes through the vec3 reader, so a rotation takes the same forms: [0, 90, 0] as degrees per
    // axis, or one number for all three.
    FieldCodec<glm::vec3>::read(j, e, ctx);
    v = eulerDegreesToQuat(e);
}

Json FieldCodec<glm::quat>::write(const glm::quat& v, const WriteContext& ctx) {
    return FieldCodec<glm::vec3>::write(quatToEulerDegrees(v), ctx);
}

void FieldCodec<Ref<GameObject>>::read(const Json& j, Ref<GameObject>& v, const ReadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) ctx.fail("expected a reference \"@path\", got " + jsonTypeName(j));
    std::string path = j.get<std::string>();
    if (path.empty() || path[0] != '@') ctx.fail("a reference starts with '@', got \"" + path + "\"");
    // Resolved at once, so the target must already exist under the root when the reference is
    // read.
    GameObject* o = resolveObjectPath(path, ctx.root);
    if (!o) ctx.fail("no object at \"" + path + "\" in this template");
    v = Ref<GameObject>(o);
}

Json FieldCodec<Ref<GameObject>>::write(const Ref<GameObject>& v, const WriteContext& ctx) {
    if (!v) return nullptr;
    return objectPath(v.get(), ctx.root);
}

void FieldCodec<Ref<Transform>>::read(const Json& j, Ref<Transform>& v, const ReadContext& ctx) {
    Ref<GameObject> o;
    FieldCodec<Ref<GameObject>>::read(j, o, ctx);
    v = o ? Ref<Transform>(&o->transform()) : Ref<Transform>();
}

Json FieldCodec<Ref<Transform>>::write(const Ref<Transform>& v, const WriteContext& ctx) {
    if (!v) return nullptr;
    return objectPath(&v->gameObject(), ctx.root);
}

// Copies cannot simply assign the reference: remap swaps a target inside the cloned tree for its
// clone and leaves a target outside it unchanged.
void FieldCodec<Ref<GameObject>>::copy(const Ref<GameObject>& s, Ref<GameObject>& d,
                                       const CloneContext& ctx) {
    d = Ref<GameObject>(ctx.remap(s.get()));
}

void FieldCodec<Ref<Transform>>::copy(const Ref<Transform>& s, Ref<Transform>& d, const CloneContext& ctx) {
    d = Ref<Transform>(ctx.remap(s.get()));
}

namespace detail {
// The first match in component order wins when several components fit.
Component* findComponentOn(GameObject& obj, const std::type_info&, bool (*matches)(Component*)) {
    for (auto& c : obj.components())
        if (matches(c.get())) return c.get();
    return nullptr;
}
Transform* transformOf(GameObject& obj) {
    return &obj.transform();
}
GameObject* ownerOf(Transform& t) {
    return &t.gameObject();
}
GameObject* ownerOf(Component& c) {
    return &c.gameObject();
}
}  // namespace detail

}  // namespace engine
