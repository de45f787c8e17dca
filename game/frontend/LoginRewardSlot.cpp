/*
 * Shows one calendar day as claimed, claimable or still to come, and pays its reward. Config
 * stores the day's record and draws it, and OnClickClaim checks that record against the saved
 * state again before paying. The claim and its reward are saved together first; the viewer, popups
 * and login badge are updated afterwards.
 */
#include "frontend/LoginRewardSlot.h"

#include <string>

#include "core/UiUtils.h"
#include "data/DinoModels.h"
#include "data/LoginRewardModels.h"
#include "data/VumSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "frontend/BrontakUI.h"
#include "frontend/NotifyLoginUI.h"
#include "frontend/PanelMeatUI.h"
#include "frontend/PopupLoginReward.h"
#include "frontend/PopupReward.h"

CHOMP_COMPONENT(LoginRewardSlot, "LoginRewardSlot") {
    type.field("TxtDay", &LoginRewardSlot::TxtDay)
        .field("TxtValue", &LoginRewardSlot::TxtValue)
        .field("ButtonClaim", &LoginRewardSlot::ButtonClaim)
        .field("TickIcon", &LoginRewardSlot::TickIcon);
    type.method("OnClickClaim", &LoginRewardSlot::OnClickClaim);
}

void LoginRewardSlot::Config(const LoginRewardConfig& c) {
    _c = c;
    _configured = true;
    UiUtils::SetActive(ButtonClaim, false);
    UiUtils::SetActive(TickIcon, false);
    UiUtils::SetKey(TxtDay, "daily.day", {{"n", c.Day}});
    UiUtils::SetText(TxtValue, std::to_string(c.Value));
    // With the saved day at 3, an unclaimed day 2 still gets the button, a claimed one gets the
    // tick, and day 5 gets neither.
    if (LoginRewardModels::IsClaim(c.Day))
        UiUtils::SetActive(TickIcon, true);
    else if (LoginRewardModels::GetData().Day >= c.Day)
        UiUtils::SetActive(ButtonClaim, true);
}

void LoginRewardSlot::OnClickClaim() {
    // A day pays once: a second press before the row is redrawn pays nothing.
    if (!_configured || LoginRewardModels::IsClaim(_c.Day) || LoginRewardModels::GetData().Day < _c.Day)
        return;
    {
        const VumSave::WriteBatch oneWrite;  // the claim and what it pays go together
        LoginRewardModels::Claim(_c.Day);
        // Value has two meanings: an amount for a meat reward, a monster id otherwise.
        if (_c.RewardType == GameEnum::RewardType::Meat)
            PanelMeatUI::Instance().UpdateMeat(_c.Value);
        else
            DinoModels::Buy(_c.Value);
    }
    if (_c.RewardType == GameEnum::RewardType::Dino) BrontakUI::Instance().ShowCurrentDino();
    PopupReward::Instance().Show(_c.RewardType, _c.Value);
    // The argument is _c itself, so Config must not clear _c before it has read c.
    Config(_c);
    PopupLoginReward::Instance().Hide();
    NotifyLoginUI::Instance().Check();
}
