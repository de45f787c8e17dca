#pragma once
// The fuzz body for reading a baked navigation mesh: any bytes are either refused or load into a mesh
// whose tiles answer queries. The bytes are sealed first (their checksum rewritten), so a mutation
// reaches the tile checks instead of stopping at the checksum. The grid and fingerprint are taken
// from the bytes themselves, so the loader goes on past them.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/detail/NavMeshFile.h"

namespace fuzz {

inline void readNav(const uint8_t* data, size_t size) {
    std::vector<char> bytes(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    engine::nav_detail::NavMeshFile::seal(bytes);
    uint64_t fingerprint = 0;
    int32_t tilesX = 1, tilesZ = 1;
    if (bytes.size() >= 28) {
        std::memcpy(&fingerprint, bytes.data() + 12, sizeof fingerprint);
        std::memcpy(&tilesX, bytes.data() + 20, sizeof tilesX);
        std::memcpy(&tilesZ, bytes.data() + 24, sizeof tilesZ);
    }
    if (tilesX < 1 || tilesZ < 1 || tilesX > 128 || tilesZ > 128) return;  // the builder refuses such a grid
    int tileBits = 0;
    while ((1 << tileBits) < tilesX * tilesZ) ++tileBits;
    dtNavMeshParams params{};
    params.tileWidth = params.tileHeight = 8.0f;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh(dtAllocNavMesh(), dtFreeNavMesh);
    if (!mesh || dtStatusFailed(mesh->init(&params))) return;
    int polygons = 0;
    std::string error;
    using Load = engine::nav_detail::NavMeshFile::Load;
    if (engine::nav_detail::NavMeshFile::read(bytes, fingerprint, tilesX, tilesZ, *mesh, polygons, error) !=
        Load::Loaded)
        return;
    // A loaded mesh answers: the nearest polygon and a path across each tile's bounds.
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query(dtAllocNavMeshQuery(),
                                                                     dtFreeNavMeshQuery);
    if (!query || dtStatusFailed(query->init(mesh.get(), 256))) return;
    const dtNavMesh& m = *mesh;
    dtQueryFilter filter;
    const float extents[3] = {2, 4, 2};
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* t = m.getTile(i);
        if (!t || !t->header) continue;
        dtPolyRef from = 0, to = 0;
        float a[3], b[3];
        query->findNearestPoly(t->header->bmin, extents, &filter, &from, a);
        query->findNearestPoly(t->header->bmax, extents, &filter, &to, b);
        if (!from || !to) continue;
        dtPolyRef path[64];
        int n = 0;
        query->findPath(from, to, a, b, &filter, path, &n, 64);
        float straight[64 * 3];
        int corners = 0;
        if (n > 0) query->findStraightPath(a, b, path, n, straight, nullptr, nullptr, &corners, 64);
    }
}

}  // namespace fuzz
