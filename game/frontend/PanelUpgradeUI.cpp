/*
 * Shows the unlock offer or the upgrade buttons for the monster in the viewer, and carries out its
 * purchase. Show is the single redraw: it takes the viewer's index, caches that monster's config
 * in _dinoConfig and picks the content by ownership and unlock type. The click handlers work on
 * the cached config, so Show must have run before they can buy anything. Meat, ad and free unlocks
 * all end in Buy, which redraws the panel and the viewer and then plays the effects.
 */
#include "frontend/PanelUpgradeUI.h"

#include <string>

#include "audio/SoundUtils.h"
#include "core/UiUtils.h"
#include "data/DinoModels.h"
#include "data/GameModels.h"
#include "data/LoginRewardModels.h"
#include "data/VumSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/fx/CameraShaker.h"
#include "engine/text/Strings.h"
#include "frontend/BrontakUI.h"
#include "frontend/ButtonUpgradeUI.h"
#include "frontend/PanelButtonUI.h"
#include "frontend/PanelMeatUI.h"
#include "frontend/PopupConfirm.h"
#include "frontend/PopupShop.h"
#include "services/AdsManager.h"
#include "services/AdsRewardID.h"
#include "services/GameAnalytic.h"

CHOMP_COMPONENT(PanelUpgradeUI, "PanelUpgradeUI") {
    type.field("Panel", &PanelUpgradeUI::Panel)
        .field("Curve", &PanelUpgradeUI::Curve)
        .field("PanelBuy", &PanelUpgradeUI::PanelBuy)
        .field("PanelUpgrade", &PanelUpgradeUI::PanelUpgrade)
        .field("Meat", &PanelUpgradeUI::Meat)
        .field("WatchAds", &PanelUpgradeUI::WatchAds)
        .field("DailyReward", &PanelUpgradeUI::DailyReward)
        .field("LevelUnlock", &PanelUpgradeUI::LevelUnlock)
        .field("ButtonUnlockNow", &PanelUpgradeUI::ButtonUnlockNow)
        .field("TxtDailyReward", &PanelUpgradeUI::TxtDailyReward)
        .field("TxtLevelRequired", &PanelUpgradeUI::TxtLevelRequired)
        .field("TxtMeat", &PanelUpgradeUI::TxtMeat)
        .field("ButtonSpeed", &PanelUpgradeUI::ButtonSpeed)
        .field("ButtonPower", &PanelUpgradeUI::ButtonPower)
        .field("ParticleBuy", &PanelUpgradeUI::ParticleBuy)
        .field("ParticleUpgrade", &PanelUpgradeUI::ParticleUpgrade)
        .field("Camera", &PanelUpgradeUI::Camera)
        .field("HiddenY", &PanelUpgradeUI::HiddenY)
        .field("ShownY", &PanelUpgradeUI::ShownY)
        .field("SlideTime", &PanelUpgradeUI::SlideTime);
    type.method("Show", &PanelUpgradeUI::Show)
        .method("Hide", &PanelUpgradeUI::Hide)
        .method("OnClickBuyMeat", &PanelUpgradeUI::OnClickBuyMeat)
        .method("OnClickWatchAds", &PanelUpgradeUI::OnClickWatchAds)
        .method("OnClickUnLockNow", &PanelUpgradeUI::OnClickUnLockNow);
}

bool PanelUpgradeUI::IsPopupShow() const {
    const engine::GameObject* panel = Panel.get();
    return panel && panel->activeSelf();
}

void PanelUpgradeUI::onStart() {
    BrontakUI::Instance().NavigateCallback.Add(
        [self = engine::Ref<PanelUpgradeUI>(this)] {
            // The Ref covers a panel destroyed before the viewer calls back. A closed panel
            // ignores browsing, as Show would open it.
            if (self && self->IsPopupShow()) self->Show();
        },
        this);
}

// Serves both to open the panel and to refresh it, so each call starts the slide again from
// HiddenY.
void PanelUpgradeUI::Show() {
    if (engine::GameObject* panel = Panel.get())
        PanelButtonUI::SlideIn(*panel, Curve, HiddenY, ShownY, SlideTime, _slide);
    PanelButtonUI::Instance().Hide();
    // Both halves are hidden first, so a monster without a config leaves the panel empty instead
    // of showing the previous one's offer.
    UiUtils::SetActive(PanelBuy, false);
    UiUtils::SetActive(PanelUpgrade, false);
    const int id = BrontakUI::Instance().IndexId();
    _dinoConfig = DinoModels::GetDinoConfig(id);
    if (!_dinoConfig) return;
    if (DinoModels::IsBuy(id)) {
        UiUtils::SetActive(PanelUpgrade, true);
        if (ButtonUpgradeUI* power = ButtonPower.get()) power->Config(id);
        if (ButtonUpgradeUI* speed = ButtonSpeed.get()) speed->Config(id);
        return;
    }
    UiUtils::SetActive(PanelBuy, true);
    // The offers share one place, and the one drawn for the last locked monster may still be
    // active.
    HideAllBuy();
    using GameEnum::DinoUnlockType;
    switch (_dinoConfig->UnLockType) {
        case DinoUnlockType::Meat:
            UiUtils::SetActive(Meat, true);
            UiUtils::SetText(TxtMeat, std::to_string(_dinoConfig->Meat));
            break;
        case DinoUnlockType::DailyReward: {
            UiUtils::SetActive(DailyReward, true);
            // For a monster reward the calendar's value is the monster id, so this finds the day
            // that gives it; without such a day the label gets 0.
            const LoginRewardConfig* day = LoginRewardModels::GetLoginRewardConfigByValue(_dinoConfig->Id);
            UiUtils::SetKey(TxtDailyReward, "lab.login_streak", {{"n", day ? day->Day : 0}});
            break;
        }
        case DinoUnlockType::LevelUnlock:
            // Reaching the level is enough: with LevelUnlock 10, a MaxLevel of 10 shows the unlock
            // button, while 9 shows the label asking for level 10.
            if (GameModels::GetGameData().MaxLevel >= _dinoConfig->LevelUnlock) {
                UiUtils::SetActive(ButtonUnlockNow, true);
            } else {
                UiUtils::SetActive(LevelUnlock, true);
                UiUtils::SetKey(TxtLevelRequired, "lab.level_required", {{"n", _dinoConfig->LevelUnlock}});
            }
            break;
        case DinoUnlockType::WatchAds:
            UiUtils::SetActive(WatchAds, true);
            break;
        // Leaves the buy half open with no offer in it.
        case DinoUnlockType::None:
            break;
    }
}

// The button bar gives way in Show, so closing the panel has to bring it back.
void PanelUpgradeUI::Hide() {
    UiUtils::SetActive(Panel, false);
    PanelButtonUI::Instance().Show();
}

void PanelUpgradeUI::HideAllBuy() {
    for (const auto& offer : {Meat, WatchAds, DailyReward, LevelUnlock, ButtonUnlockNow})
        UiUtils::SetActive(offer, false);
}

void PanelUpgradeUI::OnClickBuyMeat() {
    const DinoConfig* c = _dinoConfig;
    // Only a monster sold for meat and not owned yet: a stale press after the panel moved on buys nothing.
    if (!c || c->UnLockType != GameEnum::DinoUnlockType::Meat || DinoModels::IsBuy(c->Id)) return;
    if (GameModels::GetGameData().Meat >= c->Meat) {
        const VumSave::WriteBatch oneWrite;  // the price and the monster go together
        // UpdateMeat takes a signed change, so a price of 500 is passed as -500. The total was
        // checked above, because UpdateMeat stops at 0 and would let a short payment through.
        PanelMeatUI::Instance().UpdateMeat(-c->Meat);
        Buy();
        return;
    }
    // Confirming only opens the shop; the purchase has to be pressed again afterwards.
    PopupConfirm::Instance().Show("", engine::Strings::text("lab.not_enough_money"),
                                  [] { PopupShop::Instance().Show(); });
}

void PanelUpgradeUI::OnClickWatchAds() {
    AdsManager::Instance().ShowRewardVideo(AdsRewardID::BuyDino,
                                           [self = engine::Ref<PanelUpgradeUI>(this)](int id) {
                                               // The reward comes back after the ad, so the panel
                                               // must still exist and the id must match the request
                                               // before anything is given.
                                               if (!self || id != AdsRewardID::BuyDino) return;
                                               self->Buy();
                                               GameAnalytic::Reward(GameAnalytic::BuyDino);
                                           });
}

void PanelUpgradeUI::OnClickUnLockNow() {
    Buy();
}

void PanelUpgradeUI::Buy() {
    // A local copy of the pointer, because Show below assigns _dinoConfig again.
    const DinoConfig* c = _dinoConfig;
    if (!c) return;
    DinoModels::Buy(c->Id);
    // Runs after the purchase so that the ownership test in Show sees it and swaps the offer for
    // the upgrade buttons.
    Show();
    // Redraws the viewer too: once the monster is owned, this removes the lock, restores the light
    // and equips it.
    BrontakUI::Instance().Show(c->Id);
    Celebrate();
    if (Tavrik::Particle* effect = ParticleBuy.get()) effect->Play();
    SoundUtils::BuyOrUpgrade();
}

// ButtonUpgradeUI::Upgrade uses this as well. Without a camera the shake is skipped, but the roar
// still plays.
void PanelUpgradeUI::Celebrate() {
    if (engine::Transform* camera = Camera.get())
        engine::fx::CameraShaker::on(camera->gameObject())
            .shakeOnce(ShakeMagnitude, ShakeRoughness, ShakeFadeIn, ShakeFadeOut);
    SoundUtils::DinoScream();
}
