/*
 * Stores a built navigation mesh as one block of bytes and puts it back into an empty mesh. Saving
 * gathers the header and the tiles in memory, seals them with a checksum and writes them at once.
 * Loading reads the whole file, then compares format, fingerprint and grid before the checksum,
 * and checks each tile before Detour gets it. The fingerprint links the two sides: the same
 * settings and sources in the same order have to give the same number, or the file counts as
 * stale.
 */
#include "engine/nav/detail/NavMeshFile.h"

#include "engine/nav/detail/NavTileCheck.h"

#include <DetourAlloc.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace engine::nav_detail {
namespace {

constexpr char kMagic[4] = {'C', 'N', 'A', 'V'};
// 2: a checksum of the tile bytes follows the tile count.
constexpr uint32_t kVersion = 2;
// Magic, version, Detour tag, fingerprint, grid x and z, tile count, then the checksum.
constexpr size_t kChecksumAt = 4 + 4 + 4 + 8 + 4 + 4 + 4;
// The checksum sits at byte 32 and the header is 40 bytes long, so the first tile's byte count
// starts at 40. These sums have to follow the order in which save writes the fields and read takes
// them.
constexpr size_t kHeaderSize = kChecksumAt + 8;
// Tile data is Detour's own layout; a different Detour build (or 64-bit refs) reads it wrongly.
constexpr uint32_t kDetourTag = (static_cast<uint32_t>(DT_NAVMESH_VERSION) << 16) | sizeof(dtPolyRef);

// FNV-1a over raw bytes: stable across runs and machines of one endianness.
class Fnv {
public:
    // Each call continues from the last state, so hashing in pieces gives the same result as in
    // one run. The multiplication is meant to wrap at 64 bits.
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;
    }
    // Hashes the object's memory as it is, so T must have no padding bytes, whose content could
    // differ from run to run.
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    // The length goes in first, so moving an element from one list to the next changes the hash:
    // {1, 2}, {3} differs from {1}, {2, 3}.
    template <class T>
    void list(const std::vector<T>& v) {
        value(static_cast<uint64_t>(v.size()));
        if (!v.empty()) bytes(v.data(), v.size() * sizeof(T));
    }
    uint64_t get() const { return h_; }

private:
    uint64_t h_ = 1469598103934665603ull;
};

// Walks over bytes it does not own. at never passes data.size(), which keeps the unsigned
// subtraction from wrapping. A read that does not fit leaves both v and at as they were.
struct Reader {
    const std::vector<char>& data;
    size_t at = 0;
    template <class T>
    bool value(T& v) {
        if (data.size() - at < sizeof v) return false;
        std::memcpy(&v, data.data() + at, sizeof v);
        at += sizeof v;
        return true;
    }
};

// Covers only the bytes after the header, so filling in the checksum does not change it. A wrong
// tile count is not caught here; read notices it through a cut tile or leftover bytes.
uint64_t checksumOf(const std::vector<char>& data) {
    Fnv f;
    if (data.size() > kHeaderSize) f.bytes(data.data() + kHeaderSize, data.size() - kHeaderSize);
    return f.get();
}

}  // namespace

// The collider reference is left out because it means nothing in another run. Source order counts,
// so capture has to visit the colliders in the same order each time.
uint64_t NavMeshFile::fingerprint(const NavMeshSettings& s, const std::vector<NavSource>& sources) {
    Fnv f;
    f.value(kVersion);
    f.value(kDetourTag);
    for (float v : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight,
                    s.minRegionSize})
        f.value(v);
    f.value(s.tileSize);
    f.value(s.walkableLayers.bits);
    f.value(s.obstacleLayers.bits);
    f.value(uint64_t{sources.size()});
    for (const NavSource& src : sources) {
        f.value(src.walkable);
        f.value(src.obstacle);
        f.value(src.bounds.min);
        f.value(src.bounds.max);
        f.value(src.ymin);
        f.value(src.ymax);
        f.list(src.verts);
        f.list(src.tris);
        f.list(src.footprint);
    }
    return f.get();
}

bool NavMeshFile::save(const std::string& path, uint64_t fp, int tilesX, int tilesZ, const dtNavMesh& mesh,
                       std::string& error) {
    std::vector<const dtMeshTile*> tiles;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh.getTile(i);
        // Slots without a header hold no tile. The rest are kept in slot order.
        if (t && t->header && t->dataSize > 0) tiles.push_back(t);
    }
    std::vector<char> data;
    const auto put = [&data](const void* p, size_t n) {
        data.insert(data.end(), static_cast<const char*>(p), static_cast<const char*>(p) + n);
    };
    const auto value = [&put](const auto& v) { put(&v, sizeof v); };
    put(kMagic, sizeof kMagic);
    value(kVersion);
    value(kDetourTag);
    value(fp);
    value(int32_t{tilesX});
    value(int32_t{tilesZ});
    value(static_cast<uint32_t>(tiles.size()));
    // Holds the checksum's place until seal fills it in, once all tile bytes are there.
    value(uint64_t{0});
    for (const dtMeshTile* t : tiles) {
        value(static_cast<uint32_t>(t->dataSize));
        // The bytes include the links of the running mesh; addTile builds them afresh on loading.
        put(t->data, static_cast<size_t>(t->dataSize));
    }
    seal(data);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Closing flushes what is still buffered, so the one test below covers opening, writing and
    // flushing.
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// Data shorter than a header is left alone, as there is no room for the checksum.
void NavMeshFile::seal(std::vector<char>& data) {
    if (data.size() < kHeaderSize) return;
    const uint64_t sum = checksumOf(data);
    std::memcpy(data.data() + kChecksumAt, &sum, sizeof sum);
}

NavMeshFile::Load NavMeshFile::load(const std::string& path, uint64_t fp, int tilesX, int tilesZ,
                                    dtNavMesh& mesh, int& polygons, std::string& error) {
    polygons = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "no baked mesh " + path;
        return Load::Missing;
    }
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Load result = read(data, fp, tilesX, tilesZ, mesh, polygons, error);
    if (result != Load::Loaded) error = path + ": " + error;
    return result;
}

// Tells Stale from Bad on the way: another format, geometry or grid is Stale, damaged bytes are
// Bad. Tiles go into mesh one by one, so on a late failure the earlier ones are already in it, and
// polygons counts just those.
NavMeshFile::Load NavMeshFile::read(const std::vector<char>& data, uint64_t fp, int tilesX, int tilesZ,
                                    dtNavMesh& mesh, int& polygons, std::string& error) {
    polygons = 0;
    Reader r{data};
    char magic[4] = {};
    uint32_t version = 0, tag = 0, count = 0;
    uint64_t fileFp = 0, sum = 0;
    int32_t fx = 0, fz = 0;
    // The results can be ignored: in a file that is too short the missing letters stay zero and
    // the comparison fails.
    for (char& c : magic) r.value(c);
    if (std::memcmp(magic, kMagic, sizeof kMagic) != 0 || !r.value(version)) {
        error = "not a baked navigation mesh";
        return Load::Bad;
    }
    // The version is judged before the remaining fields are read, because another format may lay
    // them out differently.
    if (version != kVersion || !r.value(tag) || tag != kDetourTag) {
        error = "baked by another version (format " + std::to_string(version) + ")";
        return Load::Stale;
    }
    if (!r.value(fileFp) || !r.value(fx) || !r.value(fz) || !r.value(count) || !r.value(sum)) {
        error = "not a baked navigation mesh";
        return Load::Bad;
    }
    if (fileFp != fp || fx != tilesX || fz != tilesZ) {
        error = "baked from other geometry or settings than the level has now";
        return Load::Stale;
    }
    if (sum != checksumOf(data)) {
        error = "its bytes do not match their checksum";
        return Load::Bad;
    }
    const int maxPolys = mesh.getParams()->maxPolys;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t size = 0;
        // The size is held against the bytes that remain before anything is allocated, so a
        // damaged size cannot ask for more than the file holds.
        if (!r.value(size) || size == 0 || data.size() - r.at < size) {
            error = "tile " + std::to_string(i) + " is cut short";
            return Load::Bad;
        }
        // The mesh will free this with dtFree, so it has to come from dtAlloc. The copy also gives
        // the tile a buffer of its own that Detour can write to.
        auto* tile = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        if (!tile) {
            error = "out of memory";
            return Load::Bad;
        }
        std::memcpy(tile, data.data() + r.at, size);
        r.at += size;
        std::string why;
        // addTile follows the tile's counts and indices without checking them, so this has to come
        // first.
        if (!NavTileCheck::check(tile, size, tilesX, tilesZ, maxPolys, why)) {
            dtFree(tile);
            error = "tile " + std::to_string(i) + " " + why;
            return Load::Bad;
        }
        // Fails, for example, when an earlier tile already took the same grid place. The buffer is
        // then still ours to free.
        if (dtStatusFailed(mesh.addTile(tile, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(tile);
            error = "tile " + std::to_string(i) + " does not fit the mesh";
            return Load::Bad;
        }
        // The mesh keeps this very buffer, so the header can still be read through tile.
        polygons += reinterpret_cast<const dtMeshHeader*>(tile)->polyCount;
    }
    // Leftover bytes mean the count in the header is lower than the number of tiles stored.
    if (r.at != data.size()) {
        error = "unexpected bytes after the last tile";
        return Load::Bad;
    }
    return Load::Loaded;
}

}  // namespace engine::nav_detail
