#pragma once
// One upgrade button of the lab (power or speed): shows the track's current value and the price of
// the next step, or its ad face when the player cannot pay; at the last step neither.
//
// Content: {"type": "ButtonUpgradeUI", "UpgradeType": "Power", "PanelMeat": "@Price",
//           "PanelWatchAds": "@Ad", "TxtUpgrade": "@Value", "TxtMeat": "@Price/Text",
//           "TrackSteps": ["@Pip0/On", ...]}; its button calls
// ButtonUpgradeUI.OnClick.
#include <string>
#include <vector>

#include "core/GameEnum.h"
#include "core/MonoBase.h"
#include "data/DinoConfig.h"
#include "data/UpgradeCost.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class ButtonUpgradeUI : public Tavrik::MonoBase {
public:
    GameEnum::DinoUpgradeType UpgradeType = GameEnum::DinoUpgradeType::Power;
    engine::Ref<engine::GameObject> PanelMeat;
    engine::Ref<engine::GameObject> PanelWatchAds;
    // Shown instead of a price when the track is at its last step ("MAX").
    engine::Ref<engine::GameObject> PanelMax;
    engine::Ref<engine::ui::Text> TxtUpgrade;
    engine::Ref<engine::ui::Text> TxtMeat;
    // The lit marks of the track, one per step: steps up to the current one are shown. May be empty.
    std::vector<engine::Ref<engine::GameObject>> TrackSteps;

    void Config(int id);
    void OnClick();
    void Upgrade();

    // Invariant culture, shortest form: 100, 3.2.
    static std::string FormatNumber(float value);

private:
    const DinoConfig* _dinoConfig = nullptr;
    const UpgradeCost* _cost = nullptr;
};
