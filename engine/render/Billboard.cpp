/*
 * Pairs each billboard shape and blend mode with its text name; the numbers must stay equal to the
 * enum values in the header.
 */
#include "engine/render/Billboard.h"

namespace engine {

const std::vector<std::pair<const char*, int>>& EnumNames<BillboardShape>::entries() {
    static const std::vector<std::pair<const char*, int>> e = {{"SoftDisc", 0}, {"Disc", 1}, {"Square", 2}};
    return e;
}

const std::vector<std::pair<const char*, int>>& EnumNames<BillboardBlend>::entries() {
    static const std::vector<std::pair<const char*, int>> e = {{"Alpha", 0}, {"Additive", 1}};
    return e;
}

}  // namespace engine
