/*
 * Places collider shapes in the world and answers geometric questions about them in closed form.
 * toWorld applies an object's transform to a local shape and decides whether the result is usable;
 * the other functions take the placed shape and read its centre, rotation and sizes. Capsules are
 * treated as a segment swept by a radius, so their closest points and ray hits reduce to segment,
 * sphere and cylinder tests. Rays report the entry point only and miss when they start inside.
 */
#include "engine/physics/detail/ShapeMath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine::physics_detail {

WorldShape capsuleShape(float radius, float height) {
    WorldShape s;
    s.kind = ColliderShape::Capsule;
    s.radius = radius;
    s.halfExtents = glm::vec3(radius, height * 0.5f, radius);  // y: half the total height
    // NaN fails the comparisons with zero and infinity fails the upper bounds, so neither passes
    // as valid. halfSegment is left for toWorld, which derives it after scaling.
    s.valid = radius > 0 && height > 0 && radius < 1e30f && height < 1e30f;
    return s;
}

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

WorldShape toWorld(const WorldShape& local, const Transform& t, bool upright) {
    WorldShape w = local;
    // A mirrored object has negative scale; sizes need the magnitude alone.
    glm::vec3 s = glm::abs(t.lossyScale());
    w.center = t.transformPoint(local.center);
    w.rotation = upright ? glm::quat(1, 0, 0, 0) : t.rotation();
    switch (local.kind) {
        case ColliderShape::Box:
            w.halfExtents = local.halfExtents * s;
            w.valid = local.valid && w.halfExtents.x > 0 && w.halfExtents.y > 0 && w.halfExtents.z > 0;
            break;
        case ColliderShape::Sphere:
            // A sphere must stay round, so uneven scale uses the largest axis: radius 0.5 at scale
            // (1, 3, 2) becomes 1.5.
            w.radius = local.radius * std::max({s.x, s.y, s.z});
            w.valid = local.valid && w.radius > 0;
            break;
        case ColliderShape::Capsule: {
            w.radius = local.radius * std::max(s.x, s.z);
            float half = local.halfExtents.y * s.y;
            // What remains of half the height once the cap is taken off. Radius 0.5 and half
            // height 1 leave 0.5; at scale (2, 1, 2) the radius grows to 1, nothing remains and
            // the capsule becomes a sphere.
            w.halfSegment = std::max(0.0f, half - w.radius);
            w.halfExtents = glm::vec3(w.radius, std::max(half, w.radius), w.radius);
            w.valid = local.valid && w.radius > 0 && half > 0;
            break;
        }
    }
    // Catches a broken transform as well as sizes that overflowed in scaling.
    if (!finite(w.center) || !finite(w.rotation) || !finite(w.halfExtents) || !std::isfinite(w.radius))
        w.valid = false;
    return w;
}

namespace {

glm::vec3 closestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A capsule without a straight part has both ends in one place; returning early avoids
    // dividing by zero.
    if (len2 <= 1e-12f) return a;
    float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

glm::vec3 outFromCenter(const glm::vec3& c, const glm::vec3& p, float r) {
    glm::vec3 d = p - c;
    float len = glm::length(d);
    // Points inside stay where they are. This also covers p at the centre, where the division
    // below would have no direction to scale.
    if (len <= r) return p;
    return c + d * (r / len);
}

// Solves the ray equation for a unit d, which makes the leading coefficient 1. From x = -5 towards
// +x at a unit sphere on the origin, b is -5, cc is 24 and disc is 1, so t is 4.
std::optional<RayResult> raySphere(const glm::vec3& c, float r, const glm::vec3& o, const glm::vec3& d,
                                   float maxD) {
    glm::vec3 oc = o - c;
    float b = glm::dot(oc, d);
    float cc = glm::dot(oc, oc) - r * r;
    if (cc <= 0.0f) return std::nullopt;  // starts inside
    float disc = b * b - cc;
    if (disc < 0.0f) return std::nullopt;
    float t = -b - std::sqrt(disc);
    // The nearer root is negative when the sphere lies behind the origin.
    if (t < 0.0f || t > maxD) return std::nullopt;
    return RayResult{t, glm::normalize(o + d * t - c)};
}

}  // namespace

// A point inside the shape is returned unchanged, which makes distanceTo zero there.
glm::vec3 closestPoint(const WorldShape& s, const glm::vec3& p) {
    switch (s.kind) {
        case ColliderShape::Box: {
            glm::quat inv = glm::conjugate(s.rotation);
            glm::vec3 local = inv * (p - s.center);
            glm::vec3 clamped = glm::clamp(local, -s.halfExtents, s.halfExtents);
            // Clamping leaves coordinates already in range untouched, so exact equality means that
            // the point is inside. Returning p itself avoids rounding from rotating it back.
            if (clamped == local) return p;  // inside
            return s.center + s.rotation * clamped;
        }
        case ColliderShape::Sphere:
            return outFromCenter(s.center, p, s.radius);
        case ColliderShape::Capsule: {
            glm::vec3 a, b;
            capsuleEnds(s, a, b);
            return outFromCenter(closestOnSegment(a, b, p), p, s.radius);
        }
    }
    return p;
}

Bounds boundsOf(const WorldShape& s) {
    glm::vec3 ext;
    switch (s.kind) {
        case ColliderShape::Box: {
            glm::mat3 r = glm::mat3_cast(s.rotation);
            // Each world axis collects the absolute share of all three box axes. A box of half
            // size 1 turned 45 degrees about y reaches about 1.414 along x and z, and 1 along y.
            for (int i = 0; i < 3; ++i)
                ext[i] = std::abs(r[0][i]) * s.halfExtents.x + std::abs(r[1][i]) * s.halfExtents.y +
                         std::abs(r[2][i]) * s.halfExtents.z;
            break;
        }
        case ColliderShape::Sphere:
            ext = glm::vec3(s.radius);
            break;
        case ColliderShape::Capsule:
            ext = glm::abs(s.axis()) * s.halfSegment + glm::vec3(s.radius);
            break;
    }
    return Bounds{s.center - ext, s.center + ext};
}

float volumeOf(const WorldShape& s) {
    constexpr float pi = 3.14159265f;
    switch (s.kind) {
        case ColliderShape::Box:
            return 8.0f * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
        case ColliderShape::Sphere:
            return 4.0f / 3.0f * pi * s.radius * s.radius * s.radius;
        case ColliderShape::Capsule:
            // The two caps make one full sphere; the straight part is a cylinder of length twice
            // halfSegment.
            return 4.0f / 3.0f * pi * s.radius * s.radius * s.radius +
                   pi * s.radius * s.radius * 2.0f * s.halfSegment;
    }
    return 0.0f;
}

std::optional<RayResult> rayHit(const WorldShape& s, const glm::vec3& o, const glm::vec3& d, float maxD) {
    switch (s.kind) {
        case ColliderShape::Sphere:
            return raySphere(s.center, s.radius, o, d, maxD);
        case ColliderShape::Box: {
            // Turning the ray into the box's own axes makes this a test against three pairs of
            // parallel planes. The ray is inside the box from the last entry, tNear, to the first
            // exit, tFar.
            glm::quat inv = glm::conjugate(s.rotation);
            glm::vec3 lo = inv * (o - s.center);
            glm::vec3 ld = inv * d;
            const glm::vec3& h = s.halfExtents;
            if (glm::all(glm::lessThanEqual(glm::abs(lo), h))) return std::nullopt;  // starts inside
            float tNear = -INFINITY, tFar = INFINITY;
            int axis = -1;
            for (int i = 0; i < 3; ++i) {
                // A ray parallel to these planes never crosses them: it either starts between them
                // and they don't matter, or it misses the box.
                if (std::abs(ld[i]) < 1e-12f) {
                    if (lo[i] < -h[i] || lo[i] > h[i]) return std::nullopt;
                    continue;
                }
                float t1 = (-h[i] - lo[i]) / ld[i];
                float t2 = (h[i] - lo[i]) / ld[i];
                if (t1 > t2) std::swap(t1, t2);
                // The axis entered last is the face that is hit. With half size 1, a start at x =
                // -3 and direction +x, t1 is 2 and t2 is 4, so the hit is at 2.
                if (t1 > tNear) {
                    tNear = t1;
                    axis = i;
                }
                tFar = std::min(tFar, t2);
                if (tNear > tFar) return std::nullopt;
            }
            if (axis < 0 || tNear < 0.0f || tNear > maxD) return std::nullopt;
            glm::vec3 n(0.0f);
            // The face hit looks against the ray.
            n[axis] = ld[axis] > 0 ? -1.0f : 1.0f;
            return RayResult{tNear, s.rotation * n};
        }
        case ColliderShape::Capsule: {
            glm::vec3 a, b;
            capsuleEnds(s, a, b);
            // Tested for the whole capsule first, since a ray starting in the straight part could
            // otherwise hit a cap sphere from within the capsule.
            if (glm::distance(closestOnSegment(a, b, o), o) <= s.radius) return std::nullopt;  // inside
            std::optional<RayResult> best;
            auto consider = [&](std::optional<RayResult> r) {
                // Parts of the cap spheres lie inside the cylinder, but a ray from outside enters
                // the capsule before reaching them, so the nearest hit is the true surface.
                if (r && (!best || r->distance < best->distance)) best = r;
            };
            consider(raySphere(a, s.radius, o, d, maxD));
            consider(raySphere(b, s.radius, o, d, maxD));
            // The cylinder between the cap centres.
            glm::vec3 ab = b - a;
            float len = glm::length(ab);
            if (len > 1e-6f) {
                glm::vec3 ax = ab / len;
                glm::vec3 ao = o - a;
                // Without their parts along the axis, direction and offset give a flat ray against
                // circle problem.
                glm::vec3 dp = d - ax * glm::dot(d, ax);
                glm::vec3 op = ao - ax * glm::dot(ao, ax);
                float qa = glm::dot(dp, dp);
                float qb = 2.0f * glm::dot(dp, op);
                float qc = glm::dot(op, op) - s.radius * s.radius;
                float disc = qb * qb - 4 * qa * qc;
                // A ray along the axis has no sideways motion, so it can meet just the caps.
                if (qa > 1e-12f && disc >= 0.0f) {
                    float t = (-qb - std::sqrt(disc)) / (2 * qa);
                    if (t >= 0.0f && t <= maxD) {
                        glm::vec3 hit = o + d * t;
                        float along = glm::dot(hit - a, ax);
                        // The quadratic describes an endless cylinder; hits beyond the cap centres
                        // belong to the caps or to nothing.
                        if (along >= 0.0f && along <= len) {
                            glm::vec3 n = glm::normalize(hit - (a + ax * along));
                            consider(RayResult{t, n});
                        }
                    }
                }
            }
            return best;
        }
    }
    return std::nullopt;
}

}  // namespace engine::physics_detail
