#pragma once
// Spins a pick-up about one local axis: `speed` degrees every tick of 1/60 s, at most one tick per
// frame (below 60 frames a second the spin slows down with the frame rate, as it always has).
//
// Content: {"type": "RotateItem", "axis": "Y", "speed": 2}
#include <glm/glm.hpp>

#include "city/items/RotateAxis.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

class RotateItem : public engine::Component {
public:
    static constexpr float TickSeconds = 0.016666668f;

    RotateAxis axis = RotateAxis::Y;
    float speed = 2.0f;
    engine::Transform* trans = nullptr;
    // The current local Euler angles, degrees.
    glm::vec3 rotation{0.0f};

    void onCreate() override;
    void onEnable() override;

    void Stop();
    void Play();
    // Resumes from this orientation.
    void Play(const glm::quat& angle);

private:
    engine::Routine SpinRoutine();

    engine::WaitSeconds _waitForSeconds{TickSeconds};
    bool _isPlay = false;
};
