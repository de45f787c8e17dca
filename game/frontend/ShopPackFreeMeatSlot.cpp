/*
 * Runs the daily free meat offer: Config masks the row and asks TimerUtils about today's gift,
 * OnClick starts a rewarded ad, and onReward pays and masks the row again. The mask is the row's
 * only state, and both the click and the payment depend on it.
 */
#include "frontend/ShopPackFreeMeatSlot.h"

#include <string>

#include "core/Constants.h"
#include "core/UiUtils.h"
#include "data/TimerUtils.h"
#include "data/VumSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "frontend/PanelMeatUI.h"
#include "frontend/PopupReward.h"
#include "services/AdsManager.h"
#include "services/AdsRewardID.h"
#include "services/GameAnalytic.h"

CHOMP_COMPONENT(ShopPackFreeMeatSlot, "ShopPackFreeMeatSlot") {
    type.field("TxtMeat", &ShopPackFreeMeatSlot::TxtMeat).field("Mask", &ShopPackFreeMeatSlot::Mask);
    type.method("OnClick", &ShopPackFreeMeatSlot::OnClick).method("Config", &ShopPackFreeMeatSlot::Config);
}

void ShopPackFreeMeatSlot::Config() {
    // Covered until the answer comes: a row whose gift is not reported as open cannot be pressed.
    UiUtils::SetActive(Mask, true);
    TimerUtils::GiftInDay(Constants::FreeMeatReward,
                          [self = engine::Ref<ShopPackFreeMeatSlot>(this)](const std::string& key) {
                              if (self && key == Constants::FreeMeatReward)
                                  UiUtils::SetActive(self->Mask, false);
                          });
    UiUtils::SetText(TxtMeat, "+" + std::to_string(Constants::FreeMeat));
}

// A row with no mask bound counts as available.
bool ShopPackFreeMeatSlot::IsAvailable() const {
    return !(Mask && Mask->activeSelf());
}

void ShopPackFreeMeatSlot::OnClick() {
    if (!IsAvailable()) return;
    AdsManager::Instance().ShowRewardVideo(AdsRewardID::FreeMeat,
                                           [self = engine::Ref<ShopPackFreeMeatSlot>(this)](int id) {
                                               if (self) self->onReward(id);
                                           });
}

void ShopPackFreeMeatSlot::onReward(int id) {
    // Another offer's reward, or a second answer after today's gift was paid: nothing to pay.
    if (id != AdsRewardID::FreeMeat || !IsAvailable()) return;
    // Masked before paying, so that a repeated answer fails the IsAvailable test above.
    UiUtils::SetActive(Mask, true);
    {
        // The inner scope closes the batch before the popup opens.
        const VumSave::WriteBatch oneWrite;  // the day marked as paid and the meat go together
        TimerUtils::SetGiftInDayReceived(Constants::FreeMeatReward);
        PanelMeatUI::Instance().UpdateMeat(Constants::FreeMeat);
    }
    PopupReward::Instance().Show(GameEnum::RewardType::Meat, Constants::FreeMeat);
    GameAnalytic::Reward(GameAnalytic::FreeMeat);
}
