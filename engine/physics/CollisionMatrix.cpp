/*
 * Keeps one process-wide table of 32 layer masks, changed pair by pair or replaced from the layer
 * file. Both directions of a pair are written together, so collides(a, b) equals collides(b, a).
 * Each change raises a revision number that users of the table can compare with the one they last
 * saw. Loading checks the whole file against local copies and only then replaces names and masks.
 */
#include "engine/physics/CollisionMatrix.h"

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// Bit b of masks[a] is set when layers a and b collide.
struct State {
    std::array<uint32_t, 32> masks;
    uint64_t revision = 1;
    State() { masks.fill(0xFFFFFFFFu); }
};

State& state() {
    static State s;
    return s;
}

// Guards both the array index and the shift, since shifting a 32-bit value by 32 or more is
// undefined.
bool inRange(int layer) {
    return layer >= 0 && layer < 32;
}

}  // namespace

bool CollisionMatrix::collides(int a, int b) {
    if (!inRange(a) || !inRange(b)) return false;
    return (state().masks[a] & (1u << b)) != 0;
}

void CollisionMatrix::setCollides(int a, int b, bool collide) {
    if (!inRange(a) || !inRange(b)) return;
    auto& m = state().masks;
    if (collide) {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    } else {
        // Ignoring layers 3 and 5 clears bit 5 of masks[3] and bit 3 of masks[5]. With a equal to
        // b, both lines clear the same bit.
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
    ++state().revision;
}

uint32_t CollisionMatrix::maskOf(int layer) {
    return inRange(layer) ? state().masks[layer] : 0u;
}

void CollisionMatrix::reset() {
    state().masks.fill(0xFFFFFFFFu);
    // The revision goes on counting rather than back to 1, so a reset is also seen as a change.
    ++state().revision;
}

uint64_t CollisionMatrix::revision() {
    return state().revision;
}

bool CollisionMatrix::load(Resources& resources, const std::string& path) {
    std::string file = resources.resolve(path, ".json");
    // No layer file is not an error: names and masks stay as they were.
    if (file.empty()) return false;
    auto text = readFile(file);
    if (!text) throw ContentError(file, "", "cannot be read");
    loadJson(file, *text);
    return true;
}

void CollisionMatrix::loadJson(const std::string& file, const std::string& text) {
    // With exceptions turned off, a syntax error yields a discarded value, which the next line
    // reports as a ContentError.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw ContentError(file, "", "expected a JSON object");
    const std::vector<std::string> names = Layers::parseNames(file, j);
    // Check the ignore list against the new names before anything changes.
    auto indexIn = [&](const nlohmann::json& n) -> int {
        if (!n.is_string()) return -1;
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == n.get<std::string>()) return static_cast<int>(i);
        return -1;
    };
    // Starts from everything colliding, so a load also drops earlier setCollides() changes.
    std::array<uint32_t, 32> masks;
    masks.fill(0xFFFFFFFFu);
    if (j.contains("ignore")) {
        const auto& ignore = j["ignore"];
        if (!ignore.is_array()) throw ContentError(file, "/ignore", "expected a list of layer pairs");
        for (size_t p = 0; p < ignore.size(); ++p) {
            std::string place = "/ignore/" + std::to_string(p);
            const auto& pair = ignore[p];
            if (!pair.is_array() || pair.size() != 2)
                throw ContentError(file, place, "expected a pair of layer names");
            int a = indexIn(pair[0]);
            int b = indexIn(pair[1]);
            if (a < 0) throw ContentError(file, place + "/0", "unknown layer " + pair[0].dump());
            if (b < 0) throw ContentError(file, place + "/1", "unknown layer " + pair[1].dump());
            masks[a] &= ~(1u << b);
            masks[b] &= ~(1u << a);
        }
    }
    // All the checks above have passed here, so a rejected ignore list leaves the old names and
    // masks in place.
    Layers::assign(names);
    state().masks = masks;
    ++state().revision;
}

}  // namespace engine
