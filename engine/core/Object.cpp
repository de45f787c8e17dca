#include "engine/core/Object.h"

namespace engine {
namespace {

// Slot table: each slot's generation moves on when its object dies. Odd generations are live.
struct Registry {
    std::vector<uint32_t> generations;
    std::vector<uint32_t> free;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

Object::Object() {
    auto& r = registry();
    uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<uint32_t>(r.generations.size());
        r.generations.push_back(0);
    }
    uint32_t& gen = r.generations[index];
    gen += 1;  // even -> odd: live
    id_ = ObjectId{index, gen};
}

Object::~Object() {
    auto& r = registry();
    r.generations[id_.index] += 1;  // odd -> even: dead
    r.free.push_back(id_.index);
}

bool Object::alive(ObjectId id) {
    if (id.generation == 0) return false;
    const auto& g = registry().generations;
    return id.index < g.size() && g[id.index] == id.generation;
}

}  // namespace engine
