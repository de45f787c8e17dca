#pragma once
// The celebration of a won campaign level: the panel pops in (scale 0 to 1 over 0.5 s after 2 s,
// eased by Curve) with the mission sentence, the effects burst when it has arrived, and 4.5 s after
// Show the panel hides and the win popup opens. The match driver calls Show from Win.
//
// The effects live outside the canvas (particles are drawn in the world): when they play they are
// moved to the player's monster, each keeping its own offset, so the burst is framed by the camera.
//
// Content: {"type": "MissionCompletedUI", "Panel": "@Panel", "TxtMission": "@Panel/Mission",
//           "Curve": [[0, 0], [0.7, 1.15], [1, 1]], "EffectList": ["@Effects/Left", "@Effects/Right"]}
#include <string>
#include <vector>

#include "core/GameEnum.h"
#include "core/SingletonGame.h"
#include "engine/core/Curve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/particles/ParticleSystem.h"

namespace engine::ui {
class Text;
}

class MissionCompletedUI : public Tavrik::SingletonGame<MissionCompletedUI> {
public:
    static constexpr float ScaleDelay = 2.0f;
    static constexpr float ScaleTime = 0.5f;
    static constexpr float WinPopupDelay = 4.5f;

    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::ui::Text> TxtMission;
    engine::Curve Curve;  // eases the pop-in; empty: a plain overshoot
    std::vector<engine::Ref<engine::ParticleSystem>> EffectList;

    // Once per match: a second win report (a late count after the target) does not open a second popup.
    void Show();
    // Show has run in this match.
    bool IsShown() const { return _shown; }

    // The mission sentence of a level ("杀 20 玩家."); the mission popup opens the level with the same.
    static std::string MissionText(GameEnum::GameType type, int maxValue);

private:
    void PlayEffects();
    engine::Routine WinRoutine();
    bool _shown = false;
};
