/*
 * Draws one upgrade track of a monster and carries out the step it offers. Config picks the track
 * and leaves the next step's cost in _cost, or null when there is nothing to sell; OnClick relies
 * on that to choose between paying with meat and showing an ad. Both ways meet in Upgrade, which
 * advances the track and redraws the button and the panel around it. Config must therefore have
 * run for a monster before a press does anything.
 */
#include "frontend/ButtonUpgradeUI.h"

#include <algorithm>
#include <charconv>

#include "audio/SoundUtils.h"
#include "core/UiUtils.h"
#include "data/DinoModels.h"
#include "data/GameModels.h"
#include "data/VumSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "frontend/PanelMeatUI.h"
#include "frontend/PanelUpgradeUI.h"
#include "services/AdsManager.h"
#include "services/AdsRewardID.h"
#include "services/GameAnalytic.h"

CHOMP_COMPONENT(ButtonUpgradeUI, "ButtonUpgradeUI") {
    type.field("UpgradeType", &ButtonUpgradeUI::UpgradeType)
        .field("PanelMeat", &ButtonUpgradeUI::PanelMeat)
        .field("PanelWatchAds", &ButtonUpgradeUI::PanelWatchAds)
        .field("PanelMax", &ButtonUpgradeUI::PanelMax)
        .field("TxtUpgrade", &ButtonUpgradeUI::TxtUpgrade)
        .field("TxtMeat", &ButtonUpgradeUI::TxtMeat)
        .field("TrackSteps", &ButtonUpgradeUI::TrackSteps);
    type.method("OnClick", &ButtonUpgradeUI::OnClick);
}

// std::to_chars ignores the locale and writes the shortest text that reads back as the same float;
// 32 characters are ample for that, and "0" stands in if it ever fails.
std::string ButtonUpgradeUI::FormatNumber(float value) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void ButtonUpgradeUI::Config(int id) {
    _dinoConfig = DinoModels::GetDinoConfig(id);
    const DinoOwner* owner = DinoModels::GetDinoOwner(id);
    UiUtils::SetActive(PanelMeat, false);
    UiUtils::SetActive(PanelWatchAds, false);
    UiUtils::SetActive(PanelMax, false);
    // Cleared before the early returns below, so a button left without an offer cannot charge the
    // price of the monster it showed before.
    _cost = nullptr;
    if (!_dinoConfig || !owner) return;
    const bool power = UpgradeType == GameEnum::DinoUpgradeType::Power;
    if (!power && UpgradeType != GameEnum::DinoUpgradeType::Speed) return;
    const auto& track = power ? _dinoConfig->Powers : _dinoConfig->Speeds;
    const int last = static_cast<int>(track.size()) - 1;
    // A saved index outside the track is pulled to its nearest end before it is used to read a
    // value.
    const int index = std::clamp(power ? owner->UpgradePowerIndex : owner->UpgradeSpeedIndex, 0, last);
    UiUtils::SetText(TxtUpgrade, FormatNumber(track[static_cast<size_t>(index)].Value));
    for (size_t step = 0; step < TrackSteps.size(); ++step)
        UiUtils::SetActive(TrackSteps[step], static_cast<int>(step) <= index);
    // With 5 entries last is 4: index 2 shows the value of entry 2, lights marks 0 to 2 and is
    // priced from entry 3, while index 4 has no next entry and shows PanelMax with _cost still
    // null.
    if (DinoModels::IsEndUpgrade(UpgradeType, id) || index >= last) {
        UiUtils::SetActive(PanelMax, true);
        return;
    }
    _cost = &track[static_cast<size_t>(index + 1)];
    // Meat equal to the price is enough; the ad face appears only when the total is below it.
    if (GameModels::GetGameData().Meat < _cost->Meat) {
        UiUtils::SetActive(PanelWatchAds, true);
    } else {
        UiUtils::SetActive(PanelMeat, true);
        UiUtils::SetText(TxtMeat, std::to_string(_cost->Meat));
    }
}

void ButtonUpgradeUI::OnClick() {
    if (!_cost || !_dinoConfig) return;
    // Meat is compared again at the press, so the choice follows the current total and not the
    // face drawn earlier.
    if (GameModels::GetGameData().Meat < _cost->Meat) {
        AdsManager::Instance().ShowRewardVideo(
            AdsRewardID::UpgradeDino, [self = engine::Ref<ButtonUpgradeUI>(this)](int id) {
                // The reward arrives after the ad, when the button may be gone, and the id must be
                // the one asked for.
                if (!self || id != AdsRewardID::UpgradeDino) return;
                self->Upgrade();
                GameAnalytic::Reward(self->UpgradeType == GameEnum::DinoUpgradeType::Speed
                                         ? GameAnalytic::UpgradeSpeed
                                         : GameAnalytic::UpgradePower);
            });
        return;
    }
    const VumSave::WriteBatch oneWrite;  // the price and the step go together
    PanelMeatUI::Instance().UpdateMeat(-_cost->Meat);
    Upgrade();
}

void ButtonUpgradeUI::Upgrade() {
    // Either face counts as an offer. Paying can redraw the open panel before this runs: with 100
    // meat and a price of 100 the total falls to 0, the button turns to its ad face, and the paid
    // step must still go through.
    const bool offered =
        (PanelMeat && PanelMeat->activeSelf()) || (PanelWatchAds && PanelWatchAds->activeSelf());
    if (!offered || !_dinoConfig) return;
    const int id = _dinoConfig->Id;
    DinoModels::Upgrade(UpgradeType, id);
    Config(id);
    PanelUpgradeUI& panel = PanelUpgradeUI::Instance();
    panel.Celebrate();
    SoundUtils::BuyOrUpgrade();
    if (Tavrik::Particle* effect = panel.ParticleUpgrade.get()) effect->Play();
    // Redraws both buttons, since meat spent on one track can change what the other offers.
    panel.Show();
}
