#pragma once
// One day of the login calendar: its day, its reward, and the claim button or the tick.
//
// Content: {"type": "LoginRewardSlot", "TxtDay": ..., "TxtValue": ..., "ButtonClaim": ..., "TickIcon": ...};
// the claim button calls LoginRewardSlot.OnClickClaim.
#include "core/MonoBase.h"
#include "data/LoginRewardConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class LoginRewardSlot : public Tavrik::MonoBase {
public:
    engine::Ref<engine::ui::Text> TxtDay;
    engine::Ref<engine::ui::Text> TxtValue;  // may be unset
    engine::Ref<engine::GameObject> ButtonClaim;
    engine::Ref<engine::GameObject> TickIcon;

    void Config(const LoginRewardConfig& c);
    void OnClickClaim();

private:
    LoginRewardConfig _c;
    bool _configured = false;
};
