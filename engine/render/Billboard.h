#pragma once
// Camera-facing sprites drawn after the opaque scene: particles, sparks, puffs. Sources (the
// particle systems) hand them over at draw time; nothing is kept between frames.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Fields.h"

namespace engine {

enum class BillboardShape : int {
    SoftDisc = 0,  // a blurred round puff (dust, smoke)
    Disc = 1,      // a crisp round blob with a little shading (toy explosions)
    Square = 2,    // a flat chip (debris, confetti)
};

enum class BillboardBlend : int { Alpha = 0, Additive = 1 };

template <>
struct EnumNames<BillboardShape> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<const char*, int>>& entries();
};
template <>
struct EnumNames<BillboardBlend> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<const char*, int>>& entries();
};

struct Billboard {
    glm::vec3 position{0.0f};
    float size = 1.0f;      // world units across
    glm::vec4 color{1.0f};  // sRGB with alpha
    float rotation = 0.0f;  // radians, in the screen plane
    BillboardShape shape = BillboardShape::SoftDisc;
    BillboardBlend blend = BillboardBlend::Alpha;
};

class BillboardSource {
public:
    virtual ~BillboardSource() = default;
    // Appends this frame's billboards.
    virtual void collectBillboards(std::vector<Billboard>& out) = 0;
};

}  // namespace engine
