#include "engine/core/ComponentKind.h"

#include <atomic>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

ComponentKind& ComponentKind::of(const std::type_info& type) {
    // Never freed: components torn down at exit may still be looked up.
    static auto* kinds = new std::unordered_map<std::type_index, std::unique_ptr<ComponentKind>>();
    std::unique_ptr<ComponentKind>& kind = (*kinds)[std::type_index(type)];
    if (!kind) kind = std::make_unique<ComponentKind>();
    return *kind;
}

size_t ComponentKind::newQuery() {
    static std::atomic<size_t> next{0};
    return next++;
}

}  // namespace engine
