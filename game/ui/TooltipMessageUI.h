#pragma once
// A screen panel that shows one message for a while (the missions announce special levels with it).
//
// Content: {"type": "TooltipMessageUI", "Panel": "@Panel", "TxtMessage": "@Panel/Message"}
#include <string>

#include "core/SingletonGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

class TooltipMessageUI : public Tavrik::SingletonGame<TooltipMessageUI> {
public:
    engine::Ref<engine::GameObject> Panel;  // inactive while no message is shown
    engine::Ref<engine::ui::Text> TxtMessage;

    // Shows message; the panel hides timeHide seconds of game time later. A later call changes the
    // text, and the earlier timer still hides the panel when it runs out.
    void Show(const std::string& message, float timeHide);
};
