#pragma once
// The win popup of a campaign level: pays the meat, raises the highest level, shows the progress
// toward the next monster unlocked by level, offers tripling for a rewarded ad, and leads on.
//
// Content: {"type": "PopupWin", "PopupBase": "@", "TxtTitle": "@Panel/Title", "TxtMeat": "@Panel/Meat/Count",
//           "TxtLevelReward": ..., "BarReward": ..., "EffectMeat": ..., "ButtonX3": ...,
//           "PanelBrontakReward": ..., "PanelBrontakPlay": ..., "ButtonClaim": ..., "Unlocked": ...,
//           "PanelProgress": ..., "ButtonMenu": ..., "ButtonUpgrade": ...,
//           "DinoList": ["@.../Monster_1", ...], "DinoPlayList": ["@.../Monster_0", ...]}
// Its buttons call PopupWin.OnClickX3, OnClickClaim, OnClickMenu, OnClickReplay (the monster lab)
// and OnClickNext.
#include <cstdint>
#include <vector>

#include "core/SingletonGame.h"
#include "data/DinoConfig.h"
#include "data/DinoReward.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/PopupBase.h"

class PopupWin : public Tavrik::SingletonGame<PopupWin> {
public:
    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<engine::ui::Text> TxtTitle;
    engine::Ref<engine::ui::Text> TxtMeat;
    // Progress toward the next monster unlocked by level, as text and as a bar (fill amount).
    engine::Ref<engine::ui::Text> TxtLevelReward;
    engine::Ref<engine::ui::Image> BarReward;
    // Played when the meat is tripled.
    engine::Ref<engine::ParticleSystem> EffectMeat;
    engine::Ref<engine::GameObject> ButtonX3;
    // The next monster unlocked by level, or (when none is left) the monster just played.
    engine::Ref<engine::GameObject> PanelBrontakReward;
    engine::Ref<engine::GameObject> PanelBrontakPlay;
    engine::Ref<engine::GameObject> ButtonClaim;
    engine::Ref<engine::GameObject> Unlocked;
    engine::Ref<engine::GameObject> PanelProgress;
    engine::Ref<engine::GameObject> ButtonMenu;
    engine::Ref<engine::GameObject> ButtonUpgrade;
    // One picture per monster unlockable by level, marked with its id.
    std::vector<engine::Ref<DinoReward>> DinoList;
    // One picture per monster id, for the monster played.
    std::vector<engine::Ref<engine::GameObject>> DinoPlayList;

    void Show();
    void OnClickX3();
    void OnClickClaim();
    void OnClickMenu();
    // Back to the menu, which opens on the monster lab.
    void OnClickReplay();
    void OnClickNext();
    // The rewarded ad's answer: triples the meat for the win's own reward id, once.
    void OnReward(int id);

    int TotalMeat() const { return _totalMeat; }
    bool IsWatchAds() const { return _isWatchAds; }
    // The next monster unlocked by level as of the opening, or none.
    const DinoConfig* DinoNext() const { return _dinoNext; }

private:
    void showReward(int level);
    // Gives the ad pacing its chance; false when the player has already left.
    bool leave();

    int32_t _totalMeat = 0;
    bool _isWatchAds = false;
    const DinoConfig* _dinoNext = nullptr;
    bool _left = false;
    bool _shown = false;
};
