#pragma once
// One pointer event of this frame: the mouse or one finger. Positions are drawable pixels from the
// top-left corner of the window (the same space as engine::Screen).
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
    static constexpr int64_t kMouse = -1;  // id of the mouse; fingers use SDL's finger ids

    PointerPhase phase = PointerPhase::Move;
    int64_t id = kMouse;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    int button = 1;        // mouse button (1 left, 2 middle, 3 right); 1 for fingers
    bool touch = false;    // from a finger
    bool pressed = false;  // the pointer is down after this event (false for a hovering mouse)
    bool overUi = false;   // the pointer blocker claimed the press that started this pointer
};

}  // namespace engine
