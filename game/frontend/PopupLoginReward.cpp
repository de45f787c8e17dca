/*
 * Counts the login day when the object starts and fills the calendar's slots each time the popup
 * opens. The order in onStart matters: the day is advanced first, because the login button and the
 * badge are then judged by the new count.
 */
#include "frontend/PopupLoginReward.h"

#include "audio/SoundUtils.h"
#include "core/Constants.h"
#include "data/DinoModels.h"
#include "data/LoginRewardModels.h"
#include "data/TimerUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "frontend/LoginRewardSlot.h"
#include "frontend/NotifyLoginUI.h"

CHOMP_COMPONENT(PopupLoginReward, "PopupLoginReward") {
    type.field("PopupBase", &PopupLoginReward::PopupBase).field("Slots", &PopupLoginReward::Slots);
    type.method("Show", &PopupLoginReward::Show).method("Hide", &PopupLoginReward::Hide);
}

void PopupLoginReward::onStart() {
    TimerUtils::DailyGift(Constants::LoginRewardKey, [](const std::string& key) {
        if (key == Constants::LoginRewardKey) LoginRewardModels::NextDay();
    });
    Check();
    // The badge may have looked before today was counted.
    if (NotifyLoginUI* badge = NotifyLoginUI::Find()) badge->Check();
}

void PopupLoginReward::Check() {
    // Either condition is enough to take the button away, and nothing here brings it back.
    if (!DinoModels::IsUnlockAll() && !LoginRewardModels::IsMaxDay()) return;
    if (engine::GameObject* button = scene().find(ButtonLoginName)) button->setActive(false);
}

void PopupLoginReward::Show() {
    if (::PopupBase* base = PopupBase.get()) base->Show();
    SoundUtils::PopupShow();
    const auto& days = LoginRewardModels::LoginRewardList();
    // Stops at the shorter list: with 4 slots and 5 days the last day is not shown. An unset slot
    // is skipped without shifting the others.
    for (size_t i = 0; i < Slots.size() && i < days.size(); ++i)
        if (LoginRewardSlot* slot = Slots[i].get()) slot->Config(days[i]);
}

void PopupLoginReward::Hide() {
    if (::PopupBase* base = PopupBase.get()) base->Hide();
}
