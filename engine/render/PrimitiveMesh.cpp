/*
 * Generates the vertices and indices of each primitive on the CPU. buildPrimitive picks a shape
 * function, which fills a Builder with flat faces, caps or a lathed profile and returns its data
 * through finish. Shapes need not care about corner order, because Builder::tri turns each
 * triangle to agree with its vertex normals; the normals must therefore point outward. The detail
 * level only changes the segment and ring counts, so shapes made of flat faces come out the same
 * at both.
 */
#include "engine/render/PrimitiveMesh.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class Builder {
public:
    // Segments around round shapes: low-poly, still reads as round; half that for the coarse level.
    explicit Builder(MeshDetail d)
        : round(d == MeshDetail::High ? 16 : 8), rings(d == MeshDetail::High ? 6 : 3) {}
    int round;
    int rings;  // per hemisphere of a sphere (a capsule has two thirds of that)

    // Returns the new vertex's index, which is 16 bits wide, so a mesh must stay within 65536
    // vertices. The normal may have any length except zero, since it is normalised here.
    uint16_t vertex(glm::vec3 p, glm::vec3 n) {
        data.vertices.push_back({p, glm::normalize(n)});
        return static_cast<uint16_t>(data.vertices.size() - 1);
    }
    // Winds each triangle so its face points the way its vertex normals do.
    void tri(uint16_t a, uint16_t b, uint16_t c) {
        const auto& va = data.vertices[a];
        const auto& vb = data.vertices[b];
        const auto& vc = data.vertices[c];
        glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
        // The cross product faces the viewer of a counter-clockwise triangle. If it opposes the
        // summed normals, swapping two corners reverses the winding.
        if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
        data.indices.insert(data.indices.end(), {a, b, c});
    }
    // Corners go around the edge in either direction; the split runs along the diagonal from a to
    // c.
    void quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        tri(a, b, c);
        tri(a, c, d);
    }
    // A flat polygon face with its own vertices.
    void flatQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
        // C++ may evaluate these four calls in any order, so the vertices may be stored in any
        // order too. Each returned index still belongs to its own corner.
        quad(vertex(a, n), vertex(b, n), vertex(c, n), vertex(d, n));
    }
    void flatTri(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        glm::vec3 n = glm::cross(b - a, c - a);
        glm::vec3 centroid = (a + b + c) / 3.0f;
        // A normal pointing back towards the origin is turned around, so callers can pass the
        // corners in either order.
        if (glm::dot(n, centroid) < 0.0f) n = -n;  // every shape here is convex about the origin
        tri(vertex(a, n), vertex(b, n), vertex(c, n));
    }
    // A disc at height y facing up or down.
    void cap(float y, float radius, bool up) {
        glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
        uint16_t centre = vertex({0, y, 0}, n);
        // The last rim vertex repeats the first position to close the disc: 16 segments make 17
        // rim vertices, a centre and 16 triangles.
        for (int i = 0; i <= round; ++i) {
            float a = 2 * kPi * static_cast<float>(i) / round;
            uint16_t v = vertex({radius * std::cos(a), y, radius * std::sin(a)}, n);
            if (i > 0) tri(centre, static_cast<uint16_t>(v - 1), v);
        }
    }
    // Moves the data out, so call it once, as the last step. The radius is that of the farthest
    // vertex: about 0.866 for the box, whose corners lie at (0.5, 0.5, 0.5).
    MeshData finish() {
        for (auto& v : data.vertices)
            data.boundingRadius = std::max(data.boundingRadius, glm::length(v.position));
        return std::move(data);
    }
    MeshData data;
};

MeshData box(MeshDetail d) {
    Builder b(d);
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i)
        for (float s : {1.0f, -1.0f}) {
            glm::vec3 n = axes[i] * s;
            // The other two axes span the face: for i = 0 the normal is x, u is y and v is z. Six
            // faces with their own corners give 24 vertices, which keeps the edges hard.
            glm::vec3 u = axes[(i + 1) % 3] * 0.5f, v = axes[(i + 2) % 3] * 0.5f;
            glm::vec3 c = n * 0.5f;
            b.flatQuad(c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    return b.finish();
}

// A single face pointing up, with no underside, so back-face culling hides it from below.
MeshData plane(MeshDetail d) {
    Builder b(d);
    glm::vec3 n(0, 1, 0);
    b.flatQuad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, n);
    return b.finish();
}

// Rings of (y, radius, normal y) swept around the vertical axis with smooth normals.
void lathe(Builder& b, const std::vector<glm::vec3>& rings) {
    // Indices below count from here, so the sweep also works in a builder that already holds
    // vertices.
    uint16_t base = static_cast<uint16_t>(b.data.vertices.size());
    for (const auto& r : rings)
        for (int i = 0; i <= b.round; ++i) {
            float a = 2 * kPi * static_cast<float>(i) / b.round;
            glm::vec3 dir(std::cos(a), 0, std::sin(a));
            // r.z is the normal's vertical part; its horizontal part has length sqrt(1 - z^2).
            float h = std::sqrt(std::max(0.0f, 1.0f - r.z * r.z));
            b.vertex(dir * r.y + glm::vec3(0, r.x, 0), dir * h + glm::vec3(0, r.z, 0));
        }
    // Each ring stores one vertex more than it has segments, as the seam is doubled. With 8
    // segments the stride is 9, and vertex 2 of ring 1 is base + 11.
    const int stride = b.round + 1;
    for (size_t ring = 0; ring + 1 < rings.size(); ++ring)
        for (int i = 0; i < b.round; ++i) {
            auto at = [&](size_t rr, int ii) { return static_cast<uint16_t>(base + rr * stride + ii); };
            uint16_t a = at(ring, i), c = at(ring, i + 1), d = at(ring + 1, i + 1), e = at(ring + 1, i);
            // Skip triangles collapsed onto a pole.
            if (rings[ring].y > 1e-5f) b.tri(a, c, d);
            if (rings[ring + 1].y > 1e-5f) b.tri(a, d, e);
        }
}

MeshData cylinder(MeshDetail d) {
    Builder b(d);
    // The caps bring their own rim vertices with vertical normals, so the edge between side and
    // cap stays hard.
    lathe(b, {{-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}});
    b.cap(0.5f, 0.5f, true);
    b.cap(-0.5f, 0.5f, false);
    return b.finish();
}

MeshData cone(MeshDetail d) {
    Builder b(d);
    // Side normal: perpendicular to the slant (rise 1 over run 0.5).
    float ny = 0.5f / std::sqrt(1.0f + 0.25f);
    // The tip is a ring of radius 0 rather than one shared vertex, so each segment keeps its own
    // side normal there. ny is about 0.447, which leaves 0.894 for the horizontal part.
    lathe(b, {{-0.5f, 0.5f, ny}, {0.5f, 0.0f, ny}});
    b.cap(-0.5f, 0.5f, false);
    return b.finish();
}

// Profile of a half ball of radius 0.5 in lathe's (y, radius, normal y) form, listed from equator
// to pole with rings + 1 entries. Halfway up, at 45 degrees, height and radius are both about
// 0.354.
std::vector<glm::vec3> hemisphere(float centreY, bool top, int rings) {
    std::vector<glm::vec3> out;
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(i) / rings;  // 0 at the equator
        float a = t * kPi / 2;
        float ny = std::sin(a) * (top ? 1.0f : -1.0f);
        // In floating point the pole's cosine need not be exactly 0; lathe's small threshold still
        // treats that ring as a pole.
        out.push_back({centreY + 0.5f * ny, 0.5f * std::cos(a), ny});
    }
    return out;
}

MeshData sphere(MeshDetail d) {
    Builder b(d);
    std::vector<glm::vec3> rings;
    auto south = hemisphere(0.0f, false, b.rings);
    // Reversed so the profile runs from the south pole up to the equator.
    rings.assign(south.rbegin(), south.rend());
    auto north = hemisphere(0.0f, true, b.rings);
    // Skips the north half's equator, which the south half already supplied. High detail gives 7 +
    // 6 = 13 rings.
    rings.insert(rings.end(), north.begin() + 1, north.end());
    lathe(b, rings);
    return b.finish();
}

MeshData capsule(MeshDetail d) {
    Builder b(d);
    std::vector<glm::vec3> rings;
    // Integer arithmetic: 6 rings become 4 and 3 become 2.
    auto south = hemisphere(-0.5f, false, b.rings * 2 / 3);
    rings.assign(south.rbegin(), south.rend());
    auto north = hemisphere(0.5f, true, b.rings * 2 / 3);
    // Both equators stay, since they lie at -0.5 and 0.5; the band between them is the capsule's
    // straight side.
    rings.insert(rings.end(), north.begin(), north.end());
    lathe(b, rings);
    return b.finish();
}

MeshData pyramid(MeshDetail d) {
    Builder b(d);
    glm::vec3 apex(0, 0.5f, 0);
    glm::vec3 c[4] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}};
    for (int i = 0; i < 4; ++i) b.flatTri(c[i], c[(i + 1) % 4], apex);
    b.flatQuad(c[0], c[1], c[2], c[3], {0, -1, 0});
    return b.finish();
}

MeshData wedge(MeshDetail d) {
    // A gable roof: the ridge runs along z at the top.
    Builder b(d);
    glm::vec3 l0(-0.5f, -0.5f, -0.5f), r0(0.5f, -0.5f, -0.5f), t0(0, 0.5f, -0.5f);
    glm::vec3 l1(-0.5f, -0.5f, 0.5f), r1(0.5f, -0.5f, 0.5f), t1(0, 0.5f, 0.5f);
    b.flatTri(l0, r0, t0);
    b.flatTri(l1, r1, t1);
    // Perpendicular to the roof slope, which runs 0.5 across for 1 up: (-1, 0.5) dot (0.5, 1) is
    // 0.
    glm::vec3 nl = glm::normalize(glm::vec3(-1.0f, 0.5f, 0));
    glm::vec3 nr = glm::normalize(glm::vec3(1.0f, 0.5f, 0));
    b.flatQuad(l0, t0, t1, l1, nl);
    b.flatQuad(r0, r1, t1, t0, nr);
    b.flatQuad(l0, l1, r1, r0, {0, -1, 0});
    return b.finish();
}

}  // namespace

const std::vector<std::pair<const char*, int>>& EnumNames<PrimitiveMesh>::entries() {
    // Entries must stay in enum order without gaps, because primitiveName uses the enum value as
    // an index into this list.
    static const std::vector<std::pair<const char*, int>> e = {{"Box", 0},     {"Cylinder", 1}, {"Cone", 2},
                                                               {"Sphere", 3},  {"Capsule", 4},  {"Plane", 5},
                                                               {"Pyramid", 6}, {"Wedge", 7}};
    return e;
}

const char* primitiveName(PrimitiveMesh mesh) {
    return EnumNames<PrimitiveMesh>::entries()[static_cast<int>(mesh)].first;
}

bool hasLowDetail(PrimitiveMesh mesh) {
    return mesh == PrimitiveMesh::Cylinder || mesh == PrimitiveMesh::Cone || mesh == PrimitiveMesh::Sphere ||
           mesh == PrimitiveMesh::Capsule;
}

MeshData buildPrimitive(PrimitiveMesh mesh, MeshDetail detail) {
    switch (mesh) {
        case PrimitiveMesh::Box:
            return box(detail);
        case PrimitiveMesh::Cylinder:
            return cylinder(detail);
        case PrimitiveMesh::Cone:
            return cone(detail);
        case PrimitiveMesh::Sphere:
            return sphere(detail);
        case PrimitiveMesh::Capsule:
            return capsule(detail);
        case PrimitiveMesh::Plane:
            return plane(detail);
        case PrimitiveMesh::Pyramid:
            return pyramid(detail);
        case PrimitiveMesh::Wedge:
            return wedge(detail);
    }
    // Reached only by a value outside the enum, which is drawn as a box.
    return box(detail);
}

}  // namespace engine
