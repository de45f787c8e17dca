#pragma once
// A settings row that switches one sound preference: its icon is white while the preference is on
// and red while it is off; a touch switches it. The sound and music rows say which preference.
#include <glm/glm.hpp>

#include "core/MonoBase.h"
#include "engine/ui/Image.h"

namespace Tavrik {
class SoundManager;
}

class SettingToggleSlot : public Tavrik::MonoBase {
public:
    static constexpr glm::vec4 OnColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 OffColor{1.0f, 0.0f, 0.0f, 1.0f};

    engine::Ref<engine::ui::Image> Icon;

    void Show();
    void OnClick();

protected:
    virtual bool isOn(const Tavrik::SoundManager& manager) const = 0;
    virtual void turn(Tavrik::SoundManager& manager, bool on) = 0;

private:
    void paint(bool on);
};
