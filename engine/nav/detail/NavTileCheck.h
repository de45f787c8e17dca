#pragma once
// Checks one tile of a baked navigation mesh before Detour sees it: Detour trusts a tile's header
// counts (a vertex count past the tile's bytes reads out of bounds) and its indices (a polygon's
// vertex, a detail triangle's corner, a tree leaf's polygon), so every one is checked against the
// tile's size and counts first.
#include <cstddef>
#include <string>

namespace engine::nav_detail {

class NavTileCheck {
public:
    // True when the tile's bytes are a whole Detour tile for a tilesX x tilesZ grid whose tiles hold at
    // most maxPolys polygons; otherwise false with the first fault found in why.
    static bool check(const unsigned char* data, size_t size, int tilesX, int tilesZ, int maxPolys,
                      std::string& why);
};

}  // namespace engine::nav_detail
