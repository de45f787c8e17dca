#pragma once
// The Recast side of the navigation mesh: captures the static colliders of the scene as triangles
// (walkable ground) and footprints (obstacles), and builds one tile at a time from that snapshot, so
// that a tile can be rebuilt when a collider goes away. Internal to the navigation module.
#include <DetourNavMesh.h>

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/physics/PhysicsTypes.h"

struct rcConfig;

namespace engine {
class Collider;
}

namespace engine::nav_detail {

struct NavSource {
    Ref<Collider> collider;
    Bounds bounds;
    bool walkable = false;
    bool obstacle = false;
    std::vector<float> verts;  // walkable: triangle soup, 3 floats per vertex
    std::vector<int> tris;
    std::vector<float> footprint;  // obstacle: convex polygon in xz (x, y, z per point)
    float ymin = 0.0f, ymax = 0.0f;
};

struct DetourDeleter {
    void operator()(dtNavMesh* m) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, DetourDeleter>;

class NavMeshBuilder {
public:
    // Makes a source from a collider, or returns false when it takes no part.
    static bool capture(const Collider& c, const NavMeshSettings& s, NavSource& out);

    // Lays out the tile grid over the sources and makes an empty mesh. False when there is nothing to walk
    // on.
    bool begin(const NavMeshSettings& settings, std::vector<NavSource> sources);
    NavMeshPtr takeMesh() { return std::move(mesh_); }
    dtNavMesh* mesh() const { return mesh_.get(); }

    // Builds (or rebuilds) one tile into mesh; returns its polygon count.
    int buildTile(dtNavMesh& mesh, int tx, int ty);
    int tilesX() const { return tilesX_; }
    int tilesZ() const { return tilesZ_; }
    // The tiles a box touches (with the border that erosion reaches).
    void tilesTouching(const Bounds& b, std::vector<std::pair<int, int>>& out) const;

    std::vector<NavSource>& sources() { return sources_; }
    const NavMeshSettings& settings() const { return settings_; }

private:
    // Recast's settings for tile (tx, ty), its border included.
    rcConfig tileConfig(int tx, int ty) const;

    NavMeshSettings settings_;
    std::vector<NavSource> sources_;
    NavMeshPtr mesh_;
    glm::vec3 bmin_{0.0f}, bmax_{0.0f};
    float tileWorld_ = 0.0f;
    int tilesX_ = 0, tilesZ_ = 0;
    int borderCells_ = 0;
};

}  // namespace engine::nav_detail
