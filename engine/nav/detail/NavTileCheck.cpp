/*
 * Decides whether a block of bytes can be handed to Detour as a tile. The checks build on each
 * other: the header's counts are bounded first, then the size they call for is compared with the
 * real one, and only then are polygons, vertices, tree nodes and links read through the pointers
 * worked out on the way. The first problem found ends the check and is put into words that follow
 * a tile's number in a message.
 */
#include "engine/nav/detail/NavTileCheck.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstdint>

namespace engine::nav_detail {
namespace {

// No tile of a city comes near this; a count past it is damage, and the sums below cannot overflow.
constexpr int kMaxCount = 1 << 24;

// Rounds up to a multiple of 4, the padding Detour gives each part: 5 becomes 8, and 8 stays 8.
uint64_t align4(uint64_t n) {
    return (n + 3) & ~uint64_t{3};
}

// The parts of a tile as Detour lays them out, one after another from the header.
struct Parts {
    // These point into the tile's own bytes and own nothing. The header is set by check; the
    // others are filled in by layout.
    const dtMeshHeader* header = nullptr;
    const float* verts = nullptr;
    const dtPoly* polys = nullptr;
    const dtPolyDetail* detailMeshes = nullptr;
    const float* detailVerts = nullptr;
    const unsigned char* detailTris = nullptr;
    const dtBVNode* bvTree = nullptr;
    const dtOffMeshConnection* offMeshCons = nullptr;
};

// The byte count the header's counts call for, and where each part lies.
uint64_t layout(const unsigned char* data, Parts& p) {
    // Only adds up offsets and reads nothing past the header. The pointers may be followed only
    // once the returned sum has matched the real size. The counts must already have passed
    // headerOk, since a negative one would turn into a huge unsigned number.
    const dtMeshHeader& h = *p.header;
    uint64_t at = align4(sizeof(dtMeshHeader));
    p.verts = reinterpret_cast<const float*>(data + at);
    at += align4(sizeof(float) * 3 * static_cast<uint64_t>(h.vertCount));
    p.polys = reinterpret_cast<const dtPoly*>(data + at);
    at += align4(sizeof(dtPoly) * static_cast<uint64_t>(h.polyCount));
    // The links take up room but get no pointer, because addTile rebuilds them.
    at += align4(sizeof(dtLink) * static_cast<uint64_t>(h.maxLinkCount));
    p.detailMeshes = reinterpret_cast<const dtPolyDetail*>(data + at);
    at += align4(sizeof(dtPolyDetail) * static_cast<uint64_t>(h.detailMeshCount));
    p.detailVerts = reinterpret_cast<const float*>(data + at);
    at += align4(sizeof(float) * 3 * static_cast<uint64_t>(h.detailVertCount));
    p.detailTris = data + at;
    // Four bytes per triangle: three vertex indices and one byte of edge flags.
    at += align4(4 * static_cast<uint64_t>(h.detailTriCount));
    p.bvTree = reinterpret_cast<const dtBVNode*>(data + at);
    at += align4(sizeof(dtBVNode) * static_cast<uint64_t>(h.bvNodeCount));
    p.offMeshCons = reinterpret_cast<const dtOffMeshConnection*>(data + at);
    at += align4(sizeof(dtOffMeshConnection) * static_cast<uint64_t>(h.offMeshConCount));
    return at;
}

bool headerOk(const dtMeshHeader& h, int tilesX, int tilesZ, int maxPolys, std::string& why) {
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) {
        why = "is no Detour tile";
        return false;
    }
    for (int n : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                  h.detailTriCount, h.bvNodeCount, h.offMeshConCount, h.offMeshBase})
        if (n < 0 || n > kMaxCount) {
            why = "has a count out of range (" + std::to_string(n) + ")";
            return false;
        }
    // Detour's tile y runs along world z, hence the test against tilesZ. The builder only makes
    // layer 0.
    if (h.x < 0 || h.x >= tilesX || h.y < 0 || h.y >= tilesZ || h.layer != 0) {
        why = "lies outside the tile grid";
        return false;
    }
    // Off-mesh polygons are numbered from offMeshBase on, so their range has to end within the
    // polygons. Both numbers are at most 2^24 here, so the sum fits an int.
    if (h.polyCount > maxPolys || h.offMeshBase + h.offMeshConCount > h.polyCount) {
        why = "has more polygons than the mesh takes";
        return false;
    }
    // The finite test is needed beside the comparison, because any comparison with NaN is false
    // and would let it through.
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(h.bmin[k]) || !std::isfinite(h.bmax[k]) || h.bmin[k] > h.bmax[k]) {
            why = "has no bounds";
            return false;
        }
    return true;
}

// Ground polygon i uses detail mesh i, so a ground polygon needs an entry of its own there, while
// an off-mesh link needs none.
bool polysOk(const dtMeshHeader& h, const Parts& p, std::string& why) {
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& poly = p.polys[i];
        // Detour takes every polygon that is no off-mesh link for ground, detail mesh and all.
        if (poly.getType() != DT_POLYTYPE_GROUND && poly.getType() != DT_POLYTYPE_OFFMESH_CONNECTION) {
            why = "polygon " + std::to_string(i) + " is of no known type";
            return false;
        }
        const bool ground = poly.getType() == DT_POLYTYPE_GROUND;
        // A ground polygon needs at least 3 corners; an off-mesh link has just its 2 end points.
        // The test against detailMeshCount comes before detailMeshes[i] is read below.
        if (poly.vertCount > DT_VERTS_PER_POLYGON || poly.vertCount < (ground ? 3 : 2) ||
            (ground && i >= h.detailMeshCount)) {
            why = "polygon " + std::to_string(i) + " has a bad vertex count";
            return false;
        }
        for (int k = 0; k < poly.vertCount; ++k) {
            const unsigned short nei = poly.neis[k];
            // With DT_EXT_LINK set the edge lies on the tile's border and the low byte is one of 8
            // sides. Otherwise 0 means no neighbour and n means polygon n - 1, which is why n may
            // equal polyCount: with 10 polygons, 10 stands for polygon 9.
            const bool neighbourOk = (nei & DT_EXT_LINK) ? (nei & 0xff) < 8 : nei <= h.polyCount;
            if (poly.verts[k] >= h.vertCount || !neighbourOk) {
                why = "polygon " + std::to_string(i) + " points outside the tile";
                return false;
            }
        }
        if (!ground) continue;
        const dtPolyDetail& d = p.detailMeshes[i];
        // Widened to 64 bits, so a large base plus its count cannot wrap round and look small.
        if (uint64_t{d.vertBase} + d.vertCount > static_cast<uint64_t>(h.detailVertCount) ||
            uint64_t{d.triBase} + d.triCount > static_cast<uint64_t>(h.detailTriCount)) {
            why = "polygon " + std::to_string(i) + " has a detail mesh outside the tile";
            return false;
        }
        // Detour's closest point on a polygon walks its detail triangles and needs at least one.
        if (d.triCount == 0) {
            why = "polygon " + std::to_string(i) + " has an empty detail mesh";
            return false;
        }
        // Indices below poly.vertCount mean the polygon's own corners, and the ones after that its
        // extra detail vertices. With 4 corners and 2 extra vertices, 0 to 5 are valid and 6 is
        // not. The fourth byte holds flags and is no index.
        for (unsigned t = 0; t < d.triCount; ++t)
            for (int c = 0; c < 3; ++c)
                if (p.detailTris[(d.triBase + t) * 4 + c] >= poly.vertCount + d.vertCount) {
                    why = "polygon " + std::to_string(i) + " has a detail triangle outside its mesh";
                    return false;
                }
    }
    return true;
}

// Relies on the size match made before it, which puts all of these arrays inside the buffer. The
// products with 3 stay within int because of kMaxCount.
bool restOk(const dtMeshHeader& h, const Parts& p, std::string& why) {
    for (int i = 0; i < h.vertCount * 3; ++i)
        if (!std::isfinite(p.verts[i])) {
            why = "has a vertex that is no number";
            return false;
        }
    for (int i = 0; i < h.detailVertCount * 3; ++i)
        if (!std::isfinite(p.detailVerts[i])) {
            why = "has a detail vertex that is no number";
            return false;
        }
    // A leaf holds a polygon index here, while an inner node holds a negative offset for skipping
    // its branch, so only the upper end is compared.
    for (int i = 0; i < h.bvNodeCount; ++i)
        if (p.bvTree[i].i >= h.polyCount) {
            why = "has a tree node past its polygons";
            return false;
        }
    for (int i = 0; i < h.offMeshConCount; ++i)
        if (p.offMeshCons[i].poly >= h.polyCount) {
            why = "has a link past its polygons";
            return false;
        }
    return true;
}

}  // namespace

// The bytes are read in place as Detour's structs, so data has to be aligned for them, as a
// dtAlloc buffer is. why is written only when the result is false.
bool NavTileCheck::check(const unsigned char* data, size_t size, int tilesX, int tilesZ, int maxPolys,
                         std::string& why) {
    // Has to come before the header is looked at, as a shorter block would be read past its end.
    if (size < sizeof(dtMeshHeader)) {
        why = "is shorter than a tile header";
        return false;
    }
    Parts p;
    p.header = reinterpret_cast<const dtMeshHeader*>(data);
    const dtMeshHeader& h = *p.header;
    if (!headerOk(h, tilesX, tilesZ, maxPolys, why)) return false;
    // The sizes have to be equal: fewer bytes would put parts past the end, and extra ones mean
    // the counts do not describe this block.
    if (layout(data, p) != size) {
        why = "holds " + std::to_string(size) + " bytes, not what its counts call for";
        return false;
    }
    // restOk runs only if polysOk passed, so why keeps the first problem found.
    return polysOk(h, p, why) && restOk(h, p, why);
}

}  // namespace engine::nav_detail
