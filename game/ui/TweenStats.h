#pragma once
// The hidden and shown states of a popup's panel: local scale for a scale popup, local position for
// a position popup.
//
// Content: {"From": [0, 0, 0], "To": [1, 1, 1]}
#include <glm/glm.hpp>

#include "engine/core/Fields.h"

struct TweenStats {
    glm::vec3 From{0.0f};
    glm::vec3 To{1.0f};

    static void describe(engine::RecordBuilder<TweenStats>& b) {
        b.field("From", &TweenStats::From).field("To", &TweenStats::To);
    }
};
