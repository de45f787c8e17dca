/*
 * Shows one reward at a time on a popup: a meat amount with its icon, or a single monster model.
 * Show opens the base popup and blanks the models first, then turns on just what the reward type
 * needs, so nothing of an earlier reward stays visible.
 */
#include "frontend/PopupReward.h"

#include <string>

#include "audio/SoundUtils.h"
#include "core/UiUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

CHOMP_COMPONENT(PopupReward, "PopupReward") {
    type.field("PopupBase", &PopupReward::PopupBase)
        .field("TxtValue", &PopupReward::TxtValue)
        .field("MeatIcon", &PopupReward::MeatIcon)
        .field("DinoList", &PopupReward::DinoList);
    type.method("Hide", &PopupReward::Hide);
}

void PopupReward::Show(GameEnum::RewardType type, int value) {
    if (::PopupBase* base = PopupBase.get()) base->Show();
    SoundUtils::BuyOrUpgrade();
    for (const auto& model : DinoList) UiUtils::SetActive(model, false);
    engine::GameObject* label = TxtValue ? &TxtValue->gameObject() : nullptr;
    if (type == GameEnum::RewardType::Meat) {
        UiUtils::SetActive(MeatIcon, true);
        if (label) label->setActive(true);
        UiUtils::SetText(TxtValue, "+" + std::to_string(value));
        return;
    }
    UiUtils::SetActive(MeatIcon, false);
    if (label) label->setActive(false);
    // Monster numbers start at 1 and the list at 0, so value 3 shows DinoList[2]. Zero, a negative
    // or a too large value shows no model, though the popup is already open.
    if (value >= 1 && value <= static_cast<int>(DinoList.size()))
        UiUtils::SetActive(DinoList[static_cast<size_t>(value - 1)], true);
}

void PopupReward::Hide() {
    if (::PopupBase* base = PopupBase.get()) base->Hide();
}
