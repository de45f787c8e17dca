// A damaged baked mesh never reaches Detour: a changed byte fails the checksum, and a tile whose
// header counts or indices do not fit its bytes is refused even when the checksum was made to match
// (a file written that way, or damage the checksum misses). Either way the level builds its mesh.
#include <DetourNavMesh.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "NavTestCity.h"
#include "engine/core/Log.h"
#include "engine/nav/detail/NavMeshFile.h"

using namespace nav_test;

namespace {

using Bytes = std::vector<char>;

// Where the parts of the file's first tile start.
constexpr size_t kFirstTile = 40 + 4;  // the file header, then the tile's byte count

// ASSERT_LE needs a function returning void, and on failure it leaves only this helper, not the
// calling test. The copy goes through memcpy because the offset need not be aligned for T.
template <class T>
void put(Bytes& b, size_t at, T v) {
    ASSERT_LE(at + sizeof v, b.size());
    std::memcpy(b.data() + at, &v, sizeof v);
}
// There is no bounds check here, so the caller must keep the offset plus the size of T inside the
// bytes.
template <class T>
T get(const Bytes& b, size_t at) {
    T v{};
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}
size_t header(size_t field) {
    return kFirstTile + field;
}
// The first tile holds its header, then its vertices at 12 bytes each (three floats), then its
// polygons. Each part is rounded up to a multiple of 4 by adding 3 and clearing the two low bits,
// so 30 would become 32. Ten vertices put the polygons 120 bytes after the padded header. The
// vertex count is read from the bytes, so call this before changing that count.
size_t firstPoly(const Bytes& b) {
    const int verts = get<int>(b, header(offsetof(dtMeshHeader, vertCount)));
    return kFirstTile + ((sizeof(dtMeshHeader) + 3) & ~size_t{3}) +
           ((12 * static_cast<size_t>(verts) + 3) & ~size_t{3});
}

struct Damage {
    const char* what;
    // The edit gets the whole vector by reference because some cases change its length and not
    // only its contents.
    std::function<void(Bytes&)> edit;
    // A sealed case passes the checksum and so reaches the checks on the tile's contents; an
    // unsealed one is expected to stop at the checksum, or earlier if the header itself is cut.
    bool sealed;  // the checksum made to match the edit
    const char* logged;
};

// One good file is baked once, and each case damages its own copy of those bytes, so no case sees
// the damage of another.
TEST(NavMeshFileDamage, EveryDamagedFileIsRefusedAndTheMeshBuilt) {
    City baker;
    ASSERT_TRUE(baker.nav.build(citySettings()));
    const std::string good = (baker.t.data.path() / "city.nav").string();
    ASSERT_TRUE(baker.nav.saveBaked(good));
    std::ifstream in(good, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const Bytes original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // This guards the fixed offsets used by the cases, which reach past the file header and well
    // into the first tile.
    ASSERT_GT(original.size(), 400u);
    // These helpers return the edit as a lambda that captures by value, so the arguments remain
    // valid when the edit runs later in the loop.
    const auto count = [](size_t field, int v) { return [=](Bytes& b) { put(b, header(field), v); }; };
    // XOR with a value other than zero changes the byte whatever it held, so the flip can never
    // leave the file as it was.
    const auto flip = [](size_t at) { return [=](Bytes& b) { b[at] = static_cast<char>(b[at] ^ 0x5a); }; };
    const auto cut = [](size_t keep) { return [=](Bytes& b) { b.resize(keep); }; };
    const Damage cases[] = {
        {"a vertex count of 100000", count(offsetof(dtMeshHeader, vertCount), 100000), true,
         "not what its counts"},
        {"a vertex count of 100000, unsealed", count(offsetof(dtMeshHeader, vertCount), 100000), false,
         "checksum"},
        {"a negative polygon count", count(offsetof(dtMeshHeader, polyCount), -1), true,
         "count out of range"},
        {"a huge link count", count(offsetof(dtMeshHeader, maxLinkCount), 0x7fffffff), true,
         "count out of range"},
        {"one detail triangle more",
         [](Bytes& b) {
             // The count becomes only one larger than the real one, which is well within range, so
             // the mismatch shows only when the size the counts call for is compared with the
             // tile's bytes.
             const size_t at = header(offsetof(dtMeshHeader, detailTriCount));
             put(b, at, get<int>(b, at) + 1);
         },
         true, "not what its counts"},
        {"a tile outside the grid", count(offsetof(dtMeshHeader, x), 99), true, "outside the tile grid"},
        {"not a Detour tile", count(offsetof(dtMeshHeader, magic), 0), true, "no Detour tile"},
        {"a polygon vertex past the vertices",
         [&](Bytes& b) { put<unsigned short>(b, firstPoly(b) + offsetof(dtPoly, verts), 0xfff0); }, true,
         "points outside the tile"},
        {"a polygon neighbour past the polygons",
         [&](Bytes& b) { put<unsigned short>(b, firstPoly(b) + offsetof(dtPoly, neis), 0x7ff0); }, true,
         "points outside the tile"},
        {"a seven-sided polygon",
         [&](Bytes& b) { put<unsigned char>(b, firstPoly(b) + offsetof(dtPoly, vertCount), 7); }, true,
         "bad vertex count"},
        {"a tile byte count past the end", [](Bytes& b) { put<uint32_t>(b, 40, 1u << 30); }, true,
         "cut short"},
        {"cut inside the first tile", cut(kFirstTile + 100), true, "cut short"},
        {"cut inside the first tile, unsealed", cut(kFirstTile + 100), false, "checksum"},
        {"cut in the file header", cut(30), false, "not a baked"},
        {"a byte flipped in the first tile's header", flip(header(offsetof(dtMeshHeader, vertCount))), false,
         "checksum"},
        {"a byte flipped in the middle", flip(original.size() / 2), false, "checksum"},
        {"the last byte flipped", flip(original.size() - 1), false, "checksum"},
        {"a byte flipped in the checksum", flip(33), false, "checksum"},
        {"bytes after the last tile", [](Bytes& b) { b.push_back(0); }, true, "unexpected bytes"},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        Bytes bytes = original;
        d.edit(bytes);
        // Sealing has to follow the edit, because the checksum must cover the changed bytes.
        if (d.sealed) engine::nav_detail::NavMeshFile::seal(bytes);
        const std::string file = (baker.t.data.path() / "damaged.nav").string();
        // The cases share one file name, so the old contents are truncated. The temporary stream
        // closes at the end of the statement, before the build opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        City c;
        engine::LogCapture log;
        ASSERT_TRUE(c.nav.build(citySettings(), file));
        EXPECT_FALSE(c.nav.lastBuild().baked);
        EXPECT_NE(log.infos().find(d.logged), std::string::npos) << log.infos();
        // An equal polygon count shows that nothing from the refused file ended up in the mesh
        // built in its place.
        EXPECT_EQ(c.nav.lastBuild().polygons, baker.nav.lastBuild().polygons)
            << "built as the baker built it";
        EXPECT_GT(c.nav.findPath({-20, 0, 0}, {20, 0, 0}).size(), 2u);
    }
}

}  // namespace
