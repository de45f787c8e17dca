#pragma once
// The five-day login calendar. When its object starts it counts today as a login day (once per
// calendar day) and, once every monster is owned or the calendar is over, takes the menu's login
// button away.
//
// Content: {"type": "PopupLoginReward", "PopupBase": "@", "Slots": ["@Panel/Day1", ...]}
#include <vector>

#include "core/SingletonGame.h"
#include "ui/PopupBase.h"

class LoginRewardSlot;

class PopupLoginReward : public Tavrik::SingletonGame<PopupLoginReward> {
public:
    static inline const char* ButtonLoginName = "ButtonLogin";

    engine::Ref<::PopupBase> PopupBase;
    std::vector<engine::Ref<LoginRewardSlot>> Slots;

    void onStart() override;
    void Check();
    void Show();
    void Hide();
};
