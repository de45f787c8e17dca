#pragma once
// Which layers collide with which. Every pair collides unless content says otherwise: the layer
// file ("Layers", content/Layers.json) names the layers by position and lists the pairs that do not:
//   {"layers": ["Default", "Ground", ...], "ignore": [["Debris", "Player"], ...]}
// The matrix is global like the layer names; the physics world reads it whenever it changes.
#include <array>
#include <cstdint>
#include <string>

namespace engine {

class Resources;

class CollisionMatrix {
public:
    static bool collides(int layerA, int layerB);
    static void setCollides(int layerA, int layerB, bool collide);
    // Bit mask of the layers that layer collides with.
    static uint32_t maskOf(int layer);
    // Everything collides with everything again.
    static void reset();
    // Bumped on every change, so worlds know to refresh their filters.
    static uint64_t revision();

    // Loads the layer file from content into Layers and this matrix. False when there is none;
    // ContentError when it is malformed (names the file, the place and the reason).
    static bool load(Resources& resources, const std::string& path = "Layers");
    static void loadJson(const std::string& file, const std::string& text);
};

}  // namespace engine
