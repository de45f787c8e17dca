#pragma once
// The music row of the settings (and of the pause popup): its icon is white while music is on and
// red while it is off; a touch switches it, and switching on starts the scene's music again (the
// menu's in the menu, the level's in a match).
//
// Content: {"type": "SettingMusicSlot", "Icon": "@Icon"}; its button calls SettingMusicSlot.OnClick.
#include <glm/glm.hpp>

#include "core/MonoBase.h"
#include "engine/ui/Image.h"

class SettingMusicSlot : public Tavrik::MonoBase {
public:
    static constexpr glm::vec4 OnColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 OffColor{1.0f, 0.0f, 0.0f, 1.0f};

    engine::Ref<engine::ui::Image> Icon;

    void Show();
    void OnClick();

private:
    void playSceneMusic();
};
