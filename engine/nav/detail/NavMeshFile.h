#pragma once
// A baked navigation mesh: the tiles of a built mesh in one binary file next to the level, with a
// fingerprint of what it was built from (the settings and every captured source), so a level whose
// geometry or settings changed since the bake is seen to be stale and built again instead.
//
// Layout (little-endian): "CNAV", format version, Detour tag, fingerprint, tile grid (x, z), tile
// count, a checksum (FNV-1a) of every byte after it, then per tile its byte count and Detour's tile
// data, in the order the build added them (so tile and polygon references come out as a build's
// would). A file whose bytes fail the checksum, or a tile whose counts or indices do not fit its size,
// is Bad: the level builds its mesh instead.
#include <DetourNavMesh.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/detail/NavMeshBuilder.h"

namespace engine::nav_detail {

class NavMeshFile {
public:
    // Of the settings and the sources, in capture order.
    static uint64_t fingerprint(const NavMeshSettings& settings, const std::vector<NavSource>& sources);

    // Writes every tile of mesh. False, with the reason in error, when the file cannot be written.
    static bool save(const std::string& path, uint64_t fingerprint, int tilesX, int tilesZ,
                     const dtNavMesh& mesh, std::string& error);

    enum class Load { Loaded, Missing, Stale, Bad };
    // Adds the file's tiles to mesh (fresh from NavMeshBuilder::begin) when its fingerprint and grid
    // match; polygons counts them. Otherwise says why in error; after Bad the mesh may hold some of
    // the tiles (the caller starts it again).
    static Load load(const std::string& path, uint64_t fingerprint, int tilesX, int tilesZ, dtNavMesh& mesh,
                     int& polygons, std::string& error);
    // The same over the file's bytes.
    static Load read(const std::vector<char>& data, uint64_t fingerprint, int tilesX, int tilesZ,
                     dtNavMesh& mesh, int& polygons, std::string& error);
    // Writes the checksum of data into its header (after an edit of the tile bytes: tests, fuzzing).
    static void seal(std::vector<char>& data);
};

}  // namespace engine::nav_detail
