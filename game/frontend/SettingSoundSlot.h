#pragma once
// The sound row of the settings (and of the pause popup): its icon is white while sound is on and
// red while it is off; a touch switches it.
//
// Content: {"type": "SettingSoundSlot", "Icon": "@Icon"}; its button calls SettingSoundSlot.OnClick.
#include <glm/glm.hpp>

#include "core/MonoBase.h"
#include "engine/ui/Image.h"

class SettingSoundSlot : public Tavrik::MonoBase {
public:
    static constexpr glm::vec4 OnColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 OffColor{1.0f, 0.0f, 0.0f, 1.0f};

    engine::Ref<engine::ui::Image> Icon;

    void Show();
    void OnClick();
};
