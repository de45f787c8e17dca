#pragma once
// What lookups by type know of one concrete component type: for each type T asked about, whether a
// component of this type is a T. A component's type never changes once it is on an object, so
// dynamic_cast is asked once per pair of types and the answer remembered. Lookups by type run every
// frame (getComponent, findObjectsOfType), and a dynamic_cast that fails across libraries walks the
// class tree comparing type names.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine {

class ComponentKind {
public:
    enum class Answer : uint8_t { Unknown, Yes, No };

    // The one record of a concrete type (found by name, so every library shares it).
    static ComponentKind& of(const std::type_info& type);

    // The answer slot for the type with this query number.
    Answer& answer(size_t query) {
        if (query >= answers_.size()) answers_.resize(query + 1, Answer::Unknown);
        return answers_[query];
    }

    // A number for each type that components are looked up by, handed out on first use.
    template <class T>
    static size_t queryOf() {
        static const size_t query = newQuery();
        return query;
    }

private:
    static size_t newQuery();
    std::vector<Answer> answers_;
};

}  // namespace engine
