/*
 * Turns scene colliders into the tiles of a Detour navigation mesh. Colliders are first captured
 * as plain triangles and footprints, begin then lays a grid over the walkable ones and makes an
 * empty mesh, and buildTile fills one grid cell at a time. A tile passes through Recast's stages
 * in order: solid cells, open cells, regions, contours, polygons and detail heights, and the
 * result is packed into Detour's tile format. The tile steps read the settings, origin, tile width
 * and border that begin stores, so begin has to succeed first. Any stage that fails or comes out
 * empty ends the tile with a count of 0.
 */
#include "engine/nav/detail/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace engine::nav_detail {

// The mesh comes from dtAllocNavMesh, so it has to go back through Detour's own free function
// rather than delete.
void DetourDeleter::operator()(dtNavMesh* m) const {
    dtFreeNavMesh(m);
}

namespace {

// Recast reports through this; failures become one error line.
class QuietContext : public rcContext {
public:
    // The true turns the context's logging on; without it rcContext drops messages before they
    // reach doLog.
    QuietContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int) override {
        if (category == RC_LOG_ERROR) logError("navigation build: ", msg);
    }
};

// The free function is part of the type, so the deleter holds no state, and each early return in
// the tile build releases the Recast objects made so far.
template <class T, void (*Free)(T*)>
struct RcDeleter {
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, RcDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactPtr =
    std::unique_ptr<rcCompactHeightfield, RcDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourPtr = std::unique_ptr<rcContourSet, RcDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RcDeleter<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, RcDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Positive when o, a, b turn left, negative when they turn right, zero when they lie on one line.
// With o (0,0), a (1,0), b (0,1) it gives 1.
float cross2(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull in xz (monotone chain).
std::vector<glm::vec2> hull(std::vector<glm::vec2> pts) {
    // The chain below needs the points from left to right, and std::unique only drops equal
    // neighbours. An unrotated box gives each of its four xz points twice.
    std::sort(pts.begin(), pts.end(), [](auto& a, auto& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    // Fewer than three distinct points come back as they are; their footprint then has fewer than
    // 9 floats and walkableCells skips it.
    if (pts.size() < 3) return pts;
    std::vector<glm::vec2> h(2 * pts.size());
    size_t k = 0;
    // The lower edge, left to right. A point that makes a right turn or lies on a straight line
    // (cross2 <= 0) is dropped, so only true corners stay.
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross2(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    // The upper edge, right to left. The limit t keeps this pass from popping points of the
    // finished lower edge.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross2(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
        h[k++] = pts[i - 1];
    }
    // The upper edge ends on the starting point again, so the last entry is a repeat and is cut
    // off.
    h.resize(k - 1);
    return h;
}

// Height is ignored, and boxes that only touch count as overlapping. mn and mx are Recast's x, y,
// z arrays, so index 2 is z.
bool overlapsXZ(const Bounds& b, const float* mn, const float* mx) {
    return b.max.x >= mn[0] && b.min.x <= mx[0] && b.max.z >= mn[2] && b.min.z <= mx[2];
}

}  // namespace

// Returns false with out untouched when the layer is in neither set or the shape is not valid. A
// collider can be both walkable and an obstacle. The climb and height in s go into the obstacle's
// height band here, so begin should be given the same settings.
bool NavMeshBuilder::capture(const Collider& c, const NavMeshSettings& s, NavSource& out) {
    int layer = c.gameObject().layer();
    bool walk = s.walkableLayers.contains(layer);
    bool obst = s.obstacleLayers.contains(layer);
    if (!walk && !obst) return false;
    WorldShape ws = c.worldShape();
    if (!ws.valid) return false;
    out = NavSource{};
    out.collider = Ref<Collider>(const_cast<Collider*>(&c));
    out.walkable = walk;
    out.obstacle = obst;
    out.bounds = c.bounds();
    // Corners of the box (boxes), or of the bounds (spheres and capsules, near enough for a city).
    glm::vec3 corner[8];
    glm::vec3 center = ws.center;
    // The bits of i pick the side on each axis: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is
    // thus +x, -y, +z; the face table below relies on this numbering.
    for (int i = 0; i < 8; ++i) {
        if (ws.kind == ColliderShape::Box) {
            glm::vec3 h = ws.halfExtents;
            corner[i] = ws.center +
                        ws.rotation * glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        } else {
            const Bounds& b = out.bounds;
            corner[i] =
                glm::vec3(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z);
            center = b.center();
        }
    }
    if (walk) {
        for (auto& p : corner) out.verts.insert(out.verts.end(), {p.x, p.y, p.z});
        // Each face lists its corners around the rim, so that (a, b, cc) and (a, cc, d) split it
        // along one diagonal.
        static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
        for (auto& f : faces) {
            glm::vec3 fc = (corner[f[0]] + corner[f[1]] + corner[f[2]] + corner[f[3]]) * 0.25f;
            glm::vec3 n = glm::cross(corner[f[1]] - corner[f[0]], corner[f[2]] - corner[f[0]]);
            // For a box of half extent 1 at the origin, face {2, 3, 7, 6} gives n = (0, -4, 0)
            // against fc = (0, 1, 0). The dot product is -4, so the order becomes 2, 6, 7, 3 and
            // the top faces up. Recast judges slope by the normal's y, so a top wound the other
            // way would not be walkable.
            bool flip = glm::dot(n, fc - center) < 0.0f;  // Recast wants outward (upward for ground) winding
            int a = f[0], b = f[1], cc = f[2], d = f[3];
            // Swapping b and d reverses the winding but keeps the shared diagonal a to cc.
            if (flip) std::swap(b, d);
            out.tris.insert(out.tris.end(), {a, b, cc, a, cc, d});
        }
    }
    if (obst) {
        std::vector<glm::vec2> pts;
        for (auto& p : corner) pts.emplace_back(p.x, p.z);
        // The hull works in 2D, so p.y holds world z here. The height is left at 0 because ymin
        // and ymax carry the vertical range.
        for (auto& p : hull(pts)) out.footprint.insert(out.footprint.end(), {p.x, 0.0f, p.y});
        // Floor inside the footprint is blocked from agentMaxClimb below the base to agentHeight
        // above the top: an obstacle from 0 to 2 with climb 0.4 and height 1.8 blocks -0.4 to 3.8.
        // The obstacle's own top lies in that band, so it is taken out too, even if the collider
        // is also walkable.
        out.ymin = out.bounds.min.y - s.agentMaxClimb;
        out.ymax = out.bounds.max.y + s.agentHeight;
    }
    return true;
}

// Replaces the settings, sources and mesh of an earlier call. Whenever this returns false, mesh()
// is null.
bool NavMeshBuilder::begin(const NavMeshSettings& settings, std::vector<NavSource> sources) {
    settings_ = settings;
    sources_ = std::move(sources);
    mesh_.reset();
    bool any = false;
    for (auto& s : sources_) {
        // Only walkable sources size the grid; an obstacle beyond them adds no tiles.
        if (!s.walkable) continue;
        // The first box replaces the old bounds, which would otherwise carry over the defaults or
        // an earlier call's extent.
        if (!any) {
            bmin_ = s.bounds.min;
            bmax_ = s.bounds.max;
            any = true;
        }
        bmin_ = glm::min(bmin_, s.bounds.min);
        bmax_ = glm::max(bmax_, s.bounds.max);
    }
    if (!any) return false;
    const float cs = settings_.cellSize;
    tileWorld_ = static_cast<float>(settings_.tileSize) * cs;
    // Rounded up so the last tile covers the remainder, and at least 1 for ground with no width.
    // With 64 cells of 0.25 a tile is 16 wide, so 50 units need 4 tiles.
    tilesX_ = std::max(1, static_cast<int>(std::ceil((bmax_.x - bmin_.x) / tileWorld_)));
    tilesZ_ = std::max(1, static_cast<int>(std::ceil((bmax_.z - bmin_.z) / tileWorld_)));
    // The agent radius in cells plus 3 spare ones, so that erosion at a tile's edge sees the
    // ground and obstacles next door. Radius 0.5 with cells of 0.25 gives 5.
    borderCells_ = static_cast<int>(std::ceil(settings_.agentRadius / cs)) + 3;
    // The smallest power of two that holds the grid: 3 x 5 tiles need 4 bits, for 16 slots.
    int tileBits = 0;
    while ((1 << tileBits) < tilesX_ * tilesZ_) ++tileBits;
    // Tile and polygon numbers share 22 bits of a reference. With 32-bit references that leaves
    // the 10 salt bits Detour insists on, and at 14 tile bits a tile can still have 256 polygons.
    if (tileBits > 14) {
        logError("navigation build: ", tilesX_, " x ", tilesZ_,
                 " tiles are too many; raise TileSize or CellSize");
        return false;
    }
    dtNavMeshParams params{};
    params.orig[0] = bmin_.x;
    params.orig[1] = bmin_.y;
    params.orig[2] = bmin_.z;
    params.tileWidth = tileWorld_;
    params.tileHeight = tileWorld_;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    mesh_.reset(dtAllocNavMesh());
    if (!mesh_ || dtStatusFailed(mesh_->init(&params))) {
        logError("navigation build: the mesh could not be set up");
        mesh_.reset();
        return false;
    }
    return true;
}

// Appends to out without clearing it, so a caller adding several boxes can get the same tile more
// than once. Before begin the tile width is 0 and nothing is added.
void NavMeshBuilder::tilesTouching(const Bounds& b, std::vector<std::pair<int, int>>& out) const {
    if (tileWorld_ <= 0.0f) return;
    // A tile also reads the border around it, so a box outside its edge can still change it. With
    // a border of 5 and cells of 0.25 the pad is 1.5; for tiles 16 wide, a box from 17 to 18 past
    // the origin touches tiles 0 and 1.
    float pad = (static_cast<float>(borderCells_) + 1.0f) * settings_.cellSize;
    // floor keeps positions before the origin negative; a plain cast would round -0.3 to 0 and
    // report tile 0 for a box that misses it.
    int x0 = static_cast<int>(std::floor((b.min.x - pad - bmin_.x) / tileWorld_));
    int x1 = static_cast<int>(std::floor((b.max.x + pad - bmin_.x) / tileWorld_));
    int z0 = static_cast<int>(std::floor((b.min.z - pad - bmin_.z) / tileWorld_));
    int z1 = static_cast<int>(std::floor((b.max.z + pad - bmin_.z) / tileWorld_));
    for (int z = std::max(z0, 0); z <= std::min(z1, tilesZ_ - 1); ++z)
        for (int x = std::max(x0, 0); x <= std::min(x1, tilesX_ - 1); ++x) out.emplace_back(x, z);
}

// ty counts tiles along world z. Lengths become whole cells, rounded to the cautious side: height
// and radius up, climb down. With cellHeight 0.2, a height of 1.9 becomes 10 cells and a climb of
// 0.5 becomes 2.
rcConfig NavMeshBuilder::tileConfig(int tx, int ty) const {
    const NavMeshSettings& s = settings_;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // minRegionSize is a side length in cells and Recast wants an area, so 8 becomes 64 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionSize * s.minRegionSize);
    cfg.mergeRegionArea = 20 * 20;
    // Must not exceed DT_VERTS_PER_POLYGON, or dtCreateNavMeshData refuses the tile.
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = borderCells_;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    // The box is the tile grown by the border on each side, matching width and height above. The
    // vertical origin is the same for every tile, so heights line up across tile edges.
    cfg.bmin[0] = bmin_.x + static_cast<float>(tx) * tileWorld_ - static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[1] = bmin_.y;
    cfg.bmin[2] = bmin_.z + static_cast<float>(ty) * tileWorld_ - static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmax[0] =
        bmin_.x + static_cast<float>(tx + 1) * tileWorld_ + static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmax[1] = bmax_.y + s.agentHeight;
    cfg.bmax[2] =
        bmin_.z + static_cast<float>(ty + 1) * tileWorld_ + static_cast<float>(cfg.borderSize) * cfg.cs;
    return cfg;
}

namespace {

// The tile's walkable cells: the walkable sources rasterised and filtered, obstacle footprints taken
// out, eroded by the agent radius. None when nothing walkable reaches the tile or Recast fails.
CompactPtr walkableCells(rcContext& ctx, const rcConfig& cfg, const std::vector<NavSource>& sources) {
    HeightfieldPtr hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;
    std::vector<unsigned char> areas;
    bool anyGround = false;
    for (auto& src : sources) {
        if (!src.walkable || !overlapsXZ(src.bounds, cfg.bmin, cfg.bmax)) continue;
        int nt = static_cast<int>(src.tris.size() / 3);
        int nv = static_cast<int>(src.verts.size() / 3);
        // The marking call only sets triangles that pass the slope test and leaves the others
        // alone, so marks from the previous source have to be cleared.
        areas.assign(nt, 0);
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, src.verts.data(), nv, src.tris.data(), nt,
                                areas.data());
        if (!rcRasterizeTriangles(&ctx, src.verts.data(), nv, src.tris.data(), areas.data(), nt, *hf,
                                  cfg.walkableClimb))
            return nullptr;
        anyGround = true;
    }
    if (!anyGround) return nullptr;
    // The order matters: this filter can make low steps walkable again, and the two after it then
    // remove ledges and places without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    CompactPtr chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
        return nullptr;
    // The open cells replace the solid ones, so that memory can go before the later stages
    // allocate theirs.
    hf.reset();
    // Obstacle footprints go before erosion, so erosion pads them by the agent radius.
    for (auto& src : sources) {
        if (!src.obstacle || src.footprint.size() < 9 || !overlapsXZ(src.bounds, cfg.bmin, cfg.bmax))
            continue;
        rcMarkConvexPolyArea(&ctx, src.footprint.data(), static_cast<int>(src.footprint.size() / 3), src.ymin,
                             src.ymax, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
    return chf;
}

// The tile's polygons made into Detour's tile data and added to mesh; returns the polygon count.
int addTile(dtNavMesh& mesh, rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh, const rcConfig& cfg,
            const NavMeshSettings& s, int tx, int ty) {
    // Every polygon is plain walkable ground: area 0, flag bit 0 (queries use area masks on the flags).
    for (int i = 0; i < pmesh.npolys; ++i) {
        // The flag is read from the area, so it has to be set before the area is overwritten.
        pmesh.flags[i] = pmesh.areas[i] == RC_WALKABLE_AREA ? 1 : 0;
        pmesh.areas[i] = 0;
    }
    dtNavMeshCreateParams p{};
    p.verts = pmesh.verts;
    p.vertCount = pmesh.nverts;
    p.polys = pmesh.polys;
    p.polyAreas = pmesh.areas;
    p.polyFlags = pmesh.flags;
    p.polyCount = pmesh.npolys;
    p.nvp = pmesh.nvp;
    p.detailMeshes = dmesh.meshes;
    p.detailVerts = dmesh.verts;
    p.detailVertsCount = dmesh.nverts;
    p.detailTris = dmesh.tris;
    p.detailTriCount = dmesh.ntris;
    // These three are in world units, unlike the cell counts of the same names in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.tileX = tx;
    p.tileY = ty;
    p.tileLayer = 0;
    rcVcopy(p.bmin, pmesh.bmin);
    rcVcopy(p.bmax, pmesh.bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        logError("navigation build: tile ", tx, ",", ty, " has too many vertices; lower TileSize");
        return 0;
    }
    // With DT_TILE_FREE_DATA the mesh owns data once this succeeds and frees it with the tile. On
    // failure it still belongs to this function.
    if (dtStatusFailed(mesh.addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        return 0;
    }
    return pmesh.npolys;
}

}  // namespace

// Works from the current sources_, so a change made through sources() shows up when the tile is
// built again. A result of 0 can mean empty ground or a failed stage; in both cases the old tile
// is gone.
int NavMeshBuilder::buildTile(dtNavMesh& mesh, int tx, int ty) {
    QuietContext ctx;
    const rcConfig cfg = tileConfig(tx, ty);
    // Detour refuses a second tile at the same place, so the old one has to leave first.
    if (dtTileRef old = mesh.getTileRefAt(tx, ty, 0)) mesh.removeTile(old, nullptr, nullptr);
    CompactPtr chf = walkableCells(ctx, cfg, sources_);
    if (!chf) return 0;
    // rcBuildRegions grows its regions from this distance field and cannot run without it.
    if (!rcBuildDistanceField(&ctx, *chf)) return 0;
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return 0;
    ContourPtr cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return 0;
    // Nothing walkable left after erosion is a normal outcome, not an error.
    if (cset->nconts == 0) return 0;
    PolyMeshPtr pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return 0;
    DetailPtr dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return 0;
    // Stops here because dtCreateNavMeshData fails on an empty mesh, which addTile would log as an
    // error.
    if (pmesh->npolys == 0) return 0;
    return addTile(mesh, *pmesh, *dmesh, cfg, settings_, tx, ty);
}

}  // namespace engine::nav_detail
