#pragma once
// The revive offer when the player's monster dies in a campaign match: ten seconds of game time to
// watch a rewarded ad and play on; the decline button comes after two. Declining or letting the
// time run out loses the match. The bomb and drill spawners wait while the offer is open.
//
// Content: {"type": "PopupRevive", "PopupBase": "@", "TxtTime": "@Panel/Timer/Count",
//           "NoThanks": "@Panel/NoThanks"}; its buttons call PopupRevive.OnClickRevive and Hide.
#include <cstdint>

#include "core/SingletonGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "ui/PopupBase.h"

class PopupRevive : public Tavrik::SingletonGame<PopupRevive> {
public:
    static constexpr int StartTime = 10;
    // The decline button shows once the count is down to this.
    static constexpr int NoThanksTime = 8;

    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<engine::ui::Text> TxtTime;
    engine::Ref<engine::GameObject> NoThanks;

    void Show();
    void OnClickRevive();
    // Declines: closes the popup and loses the match.
    void Hide();
    // Closes the offer without losing (the match was won meanwhile).
    void Close();
    // The rewarded ad's answer: revives only for the revive reward, while the offer is still open.
    void OnReward(int id);

    int Time() const { return _time; }

private:
    engine::Routine CountDown();
    // The bombs (and, in a human-revenge level, the drills) wait while the offer is open.
    void pauseHazards(bool status);
    void showTime();

    int32_t _time = StartTime;
};
