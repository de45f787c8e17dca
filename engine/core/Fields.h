/*
 * Maps typed C++ members to JSON and back by choosing a FieldCodec<T> at compile time. A record
 * names its members once in describe; RecordBuilder turns each into read, write and copy
 * functions, and the record codec loops over that list. Records, vectors and arrays call the
 * codecs of their parts, so nesting needs no extra code. The context is handed down the same path:
 * ReadContext grows its place at each level for error messages, and CloneContext carries the
 * source-to-clone map that reference codecs consult, so that map has to be filled before fields
 * are copied.
 */
#pragma once
// Typed fields that content can set. A FieldCodec<T> reads a value from JSON, writes it back, and
// copies it when an object tree is cloned (references inside the tree follow the copy).
//
// Supported: bool, integers, floats, std::string, glm vectors, glm::quat (Euler degrees), enums
// (by name when EnumNames<E> is specialised, else by number), std::vector, std::array, records
// (types with a static describe(RecordBuilder<T>&)), Ref<GameObject>, Ref<Transform>, Ref<component>,
// TemplateRef and ActionRef. Colours are glm::vec4 and may also be written "#rrggbb" or "#rrggbbaa".
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Component;
class Transform;
using Json = nlohmann::json;

// Reading content: where we are (for errors) and what "@path" references resolve against.
struct ReadContext {
    std::string file;
    std::string place;  // JSON pointer of the value being read
    // While this is null, any "@path" reference fails to resolve and the read throws.
    GameObject* root = nullptr;

    // Marked noreturn because codecs call it in the middle of a check and carry on below without a
    // return of their own.
    [[noreturn]] void fail(const std::string& reason) const { throw ContentError(file, place, reason); }
    // Returns an extended copy, so siblings start from the same parent place: at "/items", at(2)
    // gives "/items/2" and leaves the original as it was.
    ReadContext at(const std::string& key) const {
        ReadContext c = *this;
        c.place += "/" + key;
        return c;
    }
    ReadContext at(size_t index) const { return at(std::to_string(index)); }
};

struct WriteContext {
    GameObject* root = nullptr;  // references are written relative to it
};

// Source object (GameObject, Transform or Component) -> its clone.
struct CloneContext {
    std::unordered_map<const Object*, Object*> map;
    // A target that is not in the map lies outside the cloned tree and is returned as is, so the
    // copy shares it with the source. The static_cast relies on each entry pairing a source with a
    // clone of the same type.
    template <class T>
    T* remap(T* source) const {
        if (!source) return nullptr;
        auto it = map.find(source);
        return it == map.end() ? source : static_cast<T*>(it->second);
    }
};

// Resolves "@A/B" against the root ("@" alone is the root). Null when absent.
GameObject* resolveObjectPath(const std::string& path, GameObject* root);
std::string objectPath(const GameObject* target, const GameObject* root);
std::string jsonTypeName(const Json& j);

// A specialisation sets defined to true and supplies entries(), a range of name and integer value
// pairs that the enum codec searches in both directions.
template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};

// Declared without a body on purpose of selection: a field type that no specialisation matches
// stops the build instead of failing while content loads. Enable is the slot for the enable_if
// conditions below.
template <class T, class Enable = void>
struct FieldCodec;

// ---- records ----
template <class R>
class RecordBuilder {
public:
    // Hides the member's type behind three functions on the whole record, so members of different
    // types fit in one list.
    struct Field {
        std::string name;
        std::function<void(R&, const Json&, const ReadContext&)> read;
        std::function<Json(const R&, const WriteContext&)> write;
        std::function<void(const R&, R&, const CloneContext&)> copy;
    };
    // The lambdas keep the member pointer, not an object, so one list serves all instances of R. T
    // is deduced from the member and picks the codec. Returning the builder allows chained calls.
    template <class T>
    RecordBuilder& field(std::string name, T R::*member) {
        fields.push_back(Field{
            std::move(name),
            [member](R& r, const Json& j, const ReadContext& ctx) { FieldCodec<T>::read(j, r.*member, ctx); },
            [member](const R& r, const WriteContext& ctx) { return FieldCodec<T>::write(r.*member, ctx); },
            [member](const R& s, R& d, const CloneContext& ctx) {
                FieldCodec<T>::copy(s.*member, d.*member, ctx);
            }});
        return *this;
    }
    std::vector<Field> fields;
};

template <class R>
concept DescribedRecord = requires(RecordBuilder<R>& b) {
    R::describe(b);
};

// Runs describe once per record type, on first use, and keeps the result for the life of the
// program. Changes that describe would make later are therefore not picked up, and the returned
// reference stays valid.
template <class R>
const std::vector<typename RecordBuilder<R>::Field>& recordFields() {
    static const auto fields = [] {
        RecordBuilder<R> b;
        R::describe(b);
        return b.fields;
    }();
    return fields;
}

// Walks the keys in the JSON, not the field list. A field missing from the content is left
// untouched and keeps the value it already had, which is how member defaults survive; a key that
// matches no field is an error, so a misspelt name cannot pass unnoticed. Fields are read in the
// order of the JSON object's keys, which this JSON type sorts by name, so a field's read must not
// depend on describe order.
template <class R>
void readRecordFields(const std::vector<typename RecordBuilder<R>::Field>& fields, const Json& j, R& value,
                      const ReadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected an object, got " + jsonTypeName(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool found = false;
        for (auto& f : fields) {
            if (f.name == it.key()) {
                f.read(value, it.value(), ctx.at(it.key()));
                found = true;
                break;
            }
        }
        if (!found) ctx.at(it.key()).fail("unknown field '" + it.key() + "'");
    }
}

template <class R>
struct FieldCodec<R, std::enable_if_t<DescribedRecord<R>>> {
    static void read(const Json& j, R& v, const ReadContext& ctx) {
        readRecordFields(recordFields<R>(), j, v, ctx);
    }
    // Writes all described fields, including those still at their defaults.
    static Json write(const R& v, const WriteContext& ctx) {
        Json out = Json::object();
        for (auto& f : recordFields<R>()) out[f.name] = f.write(v, ctx);
        return out;
    }
    static void copy(const R& s, R& d, const CloneContext& ctx) {
        for (auto& f : recordFields<R>()) f.copy(s, d, ctx);
    }
};

// ---- plain values ----
template <class T>
struct PlainCopy {
    // Enough for types that hold no references. A type that contains a Ref needs its own copy, or
    // a clone would go on pointing into the source tree.
    static void copy(const T& s, T& d, const CloneContext&) { d = s; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
    static void read(const Json& j, bool& v, const ReadContext& ctx) {
        if (!j.is_boolean()) ctx.fail("expected true or false, got " + jsonTypeName(j));
        v = j.get<bool>();
    }
    static Json write(bool v, const WriteContext&) { return v; }
};

// Excludes bool, which has its own codec; without that, true and 1 would be interchangeable in
// content.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : PlainCopy<T> {
    static void read(const Json& j, T& v, const ReadContext& ctx) {
        // The check goes by how the number was parsed: 3 passes, while 3.0 is a floating-point
        // value and is refused.
        if (!j.is_number_integer()) ctx.fail("expected a whole number, got " + jsonTypeName(j));
        v = j.get<T>();
    }
    static Json write(T v, const WriteContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> : PlainCopy<T> {
    static void read(const Json& j, T& v, const ReadContext& ctx) {
        // Whole numbers are accepted too, so content may write 3 for 3.0.
        if (!j.is_number()) ctx.fail("expected a number, got " + jsonTypeName(j));
        v = j.get<T>();
    }
    static Json write(T v, const WriteContext&) { return v; }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
    static void read(const Json& j, std::string& v, const ReadContext& ctx) {
        // Null counts as an empty string rather than a type error.
        if (j.is_null()) {
            v.clear();
            return;
        }
        if (!j.is_string()) ctx.fail("expected a string, got " + jsonTypeName(j));
        v = j.get<std::string>();
    }
    static Json write(const std::string& v, const WriteContext&) { return v; }
};

template <int N>
struct VecCodec : PlainCopy<glm::vec<N, float>> {
    using V = glm::vec<N, float>;
    static void read(const Json& j, V& v, const ReadContext& ctx);
    // Output is a list of numbers, so a colour read from "#rrggbb" does not come back in that
    // form, though read accepts both.
    static Json write(const V& v, const WriteContext&) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};
template <>
struct FieldCodec<glm::vec2> : VecCodec<2> {};
template <>
struct FieldCodec<glm::vec3> : VecCodec<3> {};
template <>
struct FieldCodec<glm::vec4> : VecCodec<4> {};

template <>
struct FieldCodec<glm::quat> : PlainCopy<glm::quat> {
    static void read(const Json& j, glm::quat& v, const ReadContext& ctx);
    static Json write(const glm::quat& v, const WriteContext& ctx);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
    static void read(const Json& j, E& v, const ReadContext& ctx) {
        // Numbers work even for enums that have names, and are cast without consulting entries().
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<int>());
            return;
        }
        // Has to be a compile-time test: an enum without a specialised EnumNames has no entries()
        // to call.
        if constexpr (EnumNames<E>::defined) {
            if (j.is_string()) {
                for (auto& [name, value] : EnumNames<E>::entries())
                    if (j.get<std::string>() == name) {
                        v = static_cast<E>(value);
                        return;
                    }
                ctx.fail("unknown value '" + j.get<std::string>() + "'");
            }
        }
        ctx.fail("expected an enumeration value, got " + jsonTypeName(j));
    }
    // Uses the first entry with a matching value, so of two names for one value the earlier is
    // written. A value without a name falls through to its number, which read also takes.
    static Json write(E v, const WriteContext&) {
        if constexpr (EnumNames<E>::defined) {
            for (auto& [name, value] : EnumNames<E>::entries())
                if (static_cast<int>(v) == value) return name;
        }
        return static_cast<int>(v);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(const Json& j, std::vector<T>& v, const ReadContext& ctx) {
        if (j.is_null()) {
            v.clear();
            return;
        }
        if (!j.is_array()) ctx.fail("expected a list, got " + jsonTypeName(j));
        // Clearing before resizing gives fresh elements. With resize alone, a record element whose
        // JSON omits a field would keep that field from the old element at the same index.
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::read(j[i], v[i], ctx.at(i));
    }
    static Json write(const std::vector<T>& v, const WriteContext& ctx) {
        Json a = Json::array();
        for (auto& e : v) a.push_back(FieldCodec<T>::write(e, ctx));
        return a;
    }
    // Goes element by element, not by vector assignment, so references inside the elements are
    // remapped as well.
    static void copy(const std::vector<T>& s, std::vector<T>& d, const CloneContext& ctx) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::copy(s[i], d[i], ctx);
    }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static void read(const Json& j, std::array<T, N>& v, const ReadContext& ctx) {
        // The length must match exactly, and null is refused, unlike for a vector. Elements are
        // read in place, so fields a record element omits keep their present values.
        if (!j.is_array() || j.size() != N) ctx.fail("expected a list of " + std::to_string(N) + " values");
        for (size_t i = 0; i < N; ++i) FieldCodec<T>::read(j[i], v[i], ctx.at(i));
    }
    static Json write(const std::array<T, N>& v, const WriteContext& ctx) {
        Json a = Json::array();
        for (auto& e : v) a.push_back(FieldCodec<T>::write(e, ctx));
        return a;
    }
    static void copy(const std::array<T, N>& s, std::array<T, N>& d, const CloneContext& ctx) {
        for (size_t i = 0; i < N; ++i) FieldCodec<T>::copy(s[i], d[i], ctx);
    }
};

// ---- references inside the template ----
namespace detail {
// These helpers let the templates below work with GameObject, Component and Transform while this
// header only declares those classes.
Component* findComponentOn(GameObject& obj, const std::type_info& type, bool (*matches)(Component*));
Transform* transformOf(GameObject& obj);
GameObject* ownerOf(Transform& t);
GameObject* ownerOf(Component& c);
}  // namespace detail

template <>
struct FieldCodec<Ref<GameObject>> {
    static void read(const Json& j, Ref<GameObject>& v, const ReadContext& ctx);
    static Json write(const Ref<GameObject>& v, const WriteContext& ctx);
    static void copy(const Ref<GameObject>& s, Ref<GameObject>& d, const CloneContext& ctx);
};

template <>
struct FieldCodec<Ref<Transform>> {
    static void read(const Json& j, Ref<Transform>& v, const ReadContext& ctx);
    static Json write(const Ref<Transform>& v, const WriteContext& ctx);
    static void copy(const Ref<Transform>& s, Ref<Transform>& d, const CloneContext& ctx);
};

// A component is written as the path of its owner, without naming the component. Reading finds the
// object first and then its first component that is a C or derives from it.
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void read(const Json& j, Ref<C>& v, const ReadContext& ctx) {
        Ref<GameObject> obj;
        FieldCodec<Ref<GameObject>>::read(j, obj, ctx);
        if (!obj) {
            v = nullptr;
            return;
        }
        Component* c = detail::findComponentOn(*obj, typeid(C),
                                               [](Component* x) { return dynamic_cast<C*>(x) != nullptr; });
        // Taking j as a string cannot fail here: a null has returned above, and the object codec
        // threw on anything else that was not a string.
        if (!c) ctx.fail("object '" + j.get<std::string>() + "' has no component of the referenced type");
        v = Ref<C>(dynamic_cast<C*>(c));
    }
    static Json write(const Ref<C>& v, const WriteContext& ctx) {
        if (!v) return nullptr;
        return FieldCodec<Ref<GameObject>>::write(Ref<GameObject>(detail::ownerOf(*v.get())), ctx);
    }
    // The map holds components as well as objects, so the clone's own component is found directly,
    // without searching by type.
    static void copy(const Ref<C>& s, Ref<C>& d, const CloneContext& ctx) { d = Ref<C>(ctx.remap(s.get())); }
};

}  // namespace engine
