/*
 * Records a transform's rest pose, lays a track's sampled axes over it to get a full pose, and
 * writes poses back.
 */
#include "engine/anim/BoundPart.h"

namespace engine {

// Rest is whatever the transform holds at this moment, so bind before posing.
BoundPart BoundPart::bind(Transform* t) {
    BoundPart b;
    b.target = Ref<Transform>(t);
    if (t) {
        b.restPosition = t->localPosition();
        b.restRotation = t->localRotation();
        b.restEuler = t->localEulerAngles();
        b.restScale = t->localScale();
    }
    return b;
}

PartPose BoundPart::pose(const TrackSample& s) const {
    PartPose p{restPosition, restRotation, restScale};
    if (s.mask & 0x7) {
        for (int a = 0; a < 3; ++a)
            if (s.mask & (1u << a)) p.position[a] = s.position[a];
    }
    if (s.mask & 0x38) {
        // Unset axes keep their rest angles; with no rotation axis set, the rest quaternion is
        // used without conversion.
        glm::vec3 e = restEuler;
        for (int a = 0; a < 3; ++a)
            if (s.mask & (1u << (3 + a))) e[a] = s.rotation[a];
        p.rotation = eulerDegreesToQuat(e);
    }
    if (s.mask & 0x1c0) {
        for (int a = 0; a < 3; ++a)
            if (s.mask & (1u << (6 + a))) p.scale[a] = s.scale[a];
    }
    return p;
}

void BoundPart::write(Transform& t, const PartPose& p) {
    t.setLocalPose(p.position, p.rotation, p.scale);
}

}  // namespace engine
