#pragma once
// Every component type that content can name registers once, with its fields and the methods that
// buttons and other events may call:
//
//   CHOMP_COMPONENT(MeshRenderer, "MeshRenderer") {
//       type.field("Color", &MeshRenderer::color).field("Mesh", &MeshRenderer::mesh);
//       type.method("Flash", &MeshRenderer::flash);
//   }
//
// A registered type can be created by name, have its fields set from JSON, written back, and copied.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class ComponentType {
public:
    struct Field {
        std::string name;
        std::function<void(Component&, const Json&, const ReadContext&)> read;
        std::function<Json(const Component&, const WriteContext&)> write;
        std::function<void(const Component&, Component&, const CloneContext&)> copy;
    };

    const std::string& name() const { return name_; }
    std::unique_ptr<Component> create() const { return factory_(); }
    // Own fields after those taken over from base types.
    const std::vector<Field>& fields() const {
        resolveBases();
        return fields_;
    }
    const Field* field(std::string_view name) const;
    // Calls a registered method; false when there is none of that name.
    bool invoke(Component& target, std::string_view method) const;
    bool hasMethod(std::string_view method) const {
        resolveBases();
        return methods_.count(std::string(method)) != 0;
    }

    // Reads every member of the JSON object into the component ("type" is skipped).
    void readFields(Component& c, const Json& j, const ReadContext& ctx) const;
    Json writeFields(const Component& c, const WriteContext& ctx) const;
    void copyFields(const Component& src, Component& dst, const CloneContext& ctx) const;

private:
    template <class C>
    friend class ComponentTypeBuilder;
    friend class ComponentRegistry;
    // Bases are merged on first use: registration order across files is not known.
    void resolveBases() const;
    std::string name_;
    std::type_index type_ = typeid(void);
    std::function<std::unique_ptr<Component>()> factory_;
    mutable std::vector<Field> fields_;
    mutable std::unordered_map<std::string, std::function<void(Component&)>> methods_;
    std::vector<std::type_index> bases_;
    mutable bool basesResolved_ = false;
};

template <class C>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& t) : t_(t) {}

    template <class T, class Owner>
    ComponentTypeBuilder& field(std::string name, T Owner::*member) {
        static_assert(std::is_base_of_v<Owner, C>);
        t_.fields_.push_back(ComponentType::Field{
            std::move(name),
            [member](Component& c, const Json& j, const ReadContext& ctx) {
                FieldCodec<T>::read(j, static_cast<C&>(c).*member, ctx);
            },
            [member](const Component& c, const WriteContext& ctx) {
                return FieldCodec<T>::write(static_cast<const C&>(c).*member, ctx);
            },
            [member](const Component& s, Component& d, const CloneContext& ctx) {
                FieldCodec<T>::copy(static_cast<const C&>(s).*member, static_cast<C&>(d).*member, ctx);
            }});
        return *this;
    }
    // A field read and written through accessors (for values that need work when they change).
    template <class T>
    ComponentTypeBuilder& property(std::string name, std::function<T(const C&)> get,
                                   std::function<void(C&, const T&)> set) {
        t_.fields_.push_back(
            ComponentType::Field{std::move(name),
                                 [set](Component& c, const Json& j, const ReadContext& ctx) {
                                     T v{};
                                     FieldCodec<T>::read(j, v, ctx);
                                     set(static_cast<C&>(c), v);
                                 },
                                 [get](const Component& c, const WriteContext& ctx) {
                                     return FieldCodec<T>::write(get(static_cast<const C&>(c)), ctx);
                                 },
                                 [get, set](const Component& s, Component& d, const CloneContext& ctx) {
                                     T v{};
                                     FieldCodec<T>::copy(get(static_cast<const C&>(s)), v, ctx);
                                     set(static_cast<C&>(d), v);
                                 }});
        return *this;
    }
    template <class Owner>
    ComponentTypeBuilder& method(std::string name, void (Owner::*fn)()) {
        static_assert(std::is_base_of_v<Owner, C>);
        t_.methods_[std::move(name)] = [fn](Component& c) { (static_cast<C&>(c).*fn)(); };
        return *this;
    }
    // Takes over the fields and methods of a registered base type.
    template <class Base>
    ComponentTypeBuilder& inherit();

private:
    ComponentType& t_;
};

class ComponentRegistry {
public:
    static ComponentRegistry& instance();

    template <class C>
    bool add(std::string name, void (*describe)(ComponentTypeBuilder<C>&)) {
        auto t = std::make_unique<ComponentType>();
        t->name_ = std::move(name);
        t->type_ = typeid(C);
        if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>) {
            t->factory_ = [] { return std::make_unique<C>(); };
        } else {
            t->factory_ = [] { return std::unique_ptr<Component>(); };
        }
        ComponentTypeBuilder<C> b(*t);
        if (describe) describe(b);
        return insert(std::move(t));
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(const std::type_info& type) const;
    template <class C>
    const ComponentType* find() const {
        return find(typeid(C));
    }
    std::vector<std::string> names() const;

private:
    friend class ComponentType;
    bool insert(std::unique_ptr<ComponentType> t);
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

template <class C>
template <class Base>
ComponentTypeBuilder<C>& ComponentTypeBuilder<C>::inherit() {
    static_assert(std::is_base_of_v<Base, C>);
    t_.bases_.push_back(typeid(Base));
    return *this;
}

// A button's or event's target: a method of a component in the same template.
// JSON: {"target": "@Path/To/Object", "call": "TypeName.Method"}
struct ActionRef {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    // Calls the method on the target's component of that type; false (and an error line) when absent.
    bool invoke() const;
    bool empty() const { return method.empty(); }
};

template <>
struct FieldCodec<ActionRef> {
    static void read(const Json& j, ActionRef& v, const ReadContext& ctx);
    static Json write(const ActionRef& v, const WriteContext& ctx);
    static void copy(const ActionRef& s, ActionRef& d, const CloneContext& ctx) {
        d = s;
        FieldCodec<Ref<GameObject>>::copy(s.target, d.target, ctx);
    }
};

}  // namespace engine

#define CHOMP_CONCAT_INNER(a, b) a##b
#define CHOMP_CONCAT(a, b) CHOMP_CONCAT_INNER(a, b)
#define CHOMP_COMPONENT_IMPL(Class, Name, Id)                                                   \
    static void CHOMP_CONCAT(Id, _describe)(::engine::ComponentTypeBuilder<Class> & type);      \
    [[maybe_unused]] static const bool CHOMP_CONCAT(Id, _registered) =                          \
        ::engine::ComponentRegistry::instance().add<Class>(Name, &CHOMP_CONCAT(Id, _describe)); \
    static void CHOMP_CONCAT(Id, _describe)([[maybe_unused]] ::engine::ComponentTypeBuilder<Class> & type)
// Registers Class under Name; the braces that follow describe its fields through `type`.
#define CHOMP_COMPONENT(Class, Name) \
    CHOMP_COMPONENT_IMPL(Class, Name, CHOMP_CONCAT(chomp_component_, __COUNTER__))
