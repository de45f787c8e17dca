#include "engine/ui/ModelView.h"

#include <algorithm>
#include <array>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine::ui {

namespace {

const MeshData& primitive(PrimitiveMesh mesh) {
    static std::array<MeshData, kPrimitiveMeshCount> cache;
    MeshData& m = cache[static_cast<size_t>(mesh)];
    // Coarse round shapes: a model in a popup is small and every face is sorted by hand.
    if (m.vertices.empty()) m = buildPrimitive(mesh, hasLowDetail(mesh) ? MeshDetail::Low : MeshDetail::High);
    return m;
}

struct Face {
    glm::vec3 p[3];
    glm::vec4 color;
    float depth;
};

}  // namespace

void ModelView::draw(DrawContext& ctx, const Rect& rect) {
    triangles_ = 0;
    GameObject* target = Target.get();
    if (!target || !target->activeInHierarchy()) return;
    const glm::vec4 tint = drawColor();
    if (tint.a <= 0.0f) return;
    // World to view: about the target, turned so the view looks along +z.
    const glm::quat look = glm::quat(glm::radians(glm::vec3(ViewAngles.x, ViewAngles.y, 0.0f)));
    const glm::mat4 toView =
        glm::mat4_cast(glm::inverse(look)) * glm::translate(glm::mat4(1.0f), -target->transform().position());
    const glm::vec3 light = glm::normalize(LightFrom);
    const glm::vec3 origin = target->transform().position();
    std::vector<Face> faces;
    // The look's reach about its vertical axis and its height: the same whichever way it has turned,
    // so a turning model keeps its size.
    float reach = 0.0f, bottom = 1e30f, top = -1e30f;
    for (MeshRenderer* r : target->getComponentsInChildren<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || r->opacity() <= 0.0f) continue;
        const MeshData& mesh = primitive(r->mesh);
        const glm::mat4 world = r->meshMatrix();
        const glm::mat4 m = toView * world;
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(m)));
        const bool twoSided = r->mesh == PrimitiveMesh::Plane;
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const MeshVertex* v[3] = {&mesh.vertices[mesh.indices[i]], &mesh.vertices[mesh.indices[i + 1]],
                                      &mesh.vertices[mesh.indices[i + 2]]};
            Face f;
            glm::vec3 outward(0.0f);
            for (int k = 0; k < 3; ++k) {
                f.p[k] = glm::vec3(m * glm::vec4(v[k]->position, 1.0f));
                outward += normals * v[k]->normal;
                const glm::vec3 w = glm::vec3(world * glm::vec4(v[k]->position, 1.0f)) - origin;
                reach = std::max(reach, glm::length(glm::vec2(w.x, w.z)));
                bottom = std::min(bottom, w.y);
                top = std::max(top, w.y);
            }
            glm::vec3 n = glm::cross(f.p[1] - f.p[0], f.p[2] - f.p[0]);
            if (glm::dot(n, n) < 1e-12f) continue;
            // The winding flips with a mirrored scale; the mesh's own normals say which side is out.
            if (glm::dot(n, outward) < 0.0f) n = -n;
            n = glm::normalize(n);
            // Facing away, or edge on (nothing to see).
            if (n.z > -1e-4f) {
                if (!twoSided) continue;
                n = -n;
            }
            const float lit = std::min(1.0f, Ambient + (1.0f - Ambient) * std::max(0.0f, glm::dot(n, light)));
            f.color = glm::vec4(glm::vec3(r->color) * lit, r->opacity()) * tint;
            f.depth = (f.p[0].z + f.p[1].z + f.p[2].z) / 3.0f;
            faces.push_back(f);
        }
    }
    if (faces.empty()) return;
    // Fit the whole look, centred, into the rectangle.
    const float pitch = glm::radians(ViewAngles.x);
    const glm::vec2 span = glm::max(glm::vec2(2.0f * reach, (top - bottom) * std::abs(std::cos(pitch)) +
                                                                2.0f * reach * std::abs(std::sin(pitch))),
                                    glm::vec2(1e-4f));
    const float scale = Fill * std::min(rect.width() / span.x, rect.height() / span.y);
    const glm::vec2 mid(toView * glm::vec4(origin + glm::vec3(0.0f, (top + bottom) * 0.5f, 0.0f), 1.0f));
    const glm::vec2 centre = rect.center();
    std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.depth > b.depth; });
    const glm::vec2 uv[3] = {glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f)};
    for (const Face& f : faces) {
        glm::vec2 p[3];
        for (int k = 0; k < 3; ++k) p[k] = centre + (glm::vec2(f.p[k]) - mid) * scale;
        ctx.list.triangle(p, uv, f.color, Shade::Solid, nullptr);
    }
    triangles_ = faces.size();
}

CHOMP_COMPONENT(ModelView, "ModelView") {
    type.inherit<Graphic>()
        .field("Target", &ModelView::Target)
        .field("ViewAngles", &ModelView::ViewAngles)
        .field("LightFrom", &ModelView::LightFrom)
        .field("Ambient", &ModelView::Ambient)
        .field("Fill", &ModelView::Fill);
}

}  // namespace engine::ui
