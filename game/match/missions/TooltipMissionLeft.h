#pragma once
// Flashes how much of the mission is left ("5 个剩余") when the count comes close to the target: the
// panel slides in from the left (local x -200 to 150 in 0.3 s) and hides 1.5 s after it arrived. A
// count while it slides in is not shown; one while it waits to hide slides in again with the new
// text and restarts the wait (the earlier wait cannot hide it mid-slide).
//
// Content: {"type": "TooltipMissionLeft", "Panel": "@Panel", "TxtMessage": "@Panel/Message"}
#include <string>

#include "core/GameEnum.h"
#include "core/SingletonGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Text;
}

class TooltipMissionLeft : public Tavrik::SingletonGame<TooltipMissionLeft> {
public:
    static constexpr float StartX = -200.0f;
    static constexpr float ShowX = 150.0f;
    static constexpr float SlideTime = 0.3f;
    static constexpr float HideDelay = 1.5f;

    engine::Ref<engine::GameObject> Panel;  // inactive while nothing is shown
    engine::Ref<engine::ui::Text> TxtMessage;

    void Show(int value);
    // A tooltip is sliding in (further counts are not shown until it has arrived).
    bool IsSliding() const { return _isAction; }

    // "<value>" followed by what is left for the mission type (" 个剩余" for citizens, ...).
    static std::string Message(GameEnum::GameType type, int value);

private:
    engine::Routine HideRoutine();
    bool _isAction = false;
};
