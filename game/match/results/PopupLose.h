#pragma once
// The lose popup of a campaign level: pays the meat eaten, offers tripling for a rewarded ad, and
// leads to a replay of the level or to the menu.
//
// Content: {"type": "PopupLose", "PopupBase": "@", "TxtTitle": "@Panel/Title", "TxtMeat":
// "@Panel/Meat/Count",
//           "ButtonX3": "@Panel/ButtonX3", "EffectMeat": "@Panel/Meat/Effect"}; its buttons call
//           PopupLose.OnClickX3, OnClickReplay and OnClickMenu.
#include <cstdint>
#include <string>

#include "core/SingletonGame.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "ui/PopupBase.h"

class PopupLose : public Tavrik::SingletonGame<PopupLose> {
public:
    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<engine::ui::Text> TxtMeat;
    engine::Ref<engine::ui::Text> TxtTitle;
    engine::Ref<engine::GameObject> ButtonX3;
    // Played when the meat is tripled.
    engine::Ref<engine::ParticleSystem> EffectMeat;

    void Show();
    void OnClickX3();
    void OnClickReplay();
    void OnClickMenu();
    // The rewarded ad's answer: triples the meat for the loss's own reward id, once.
    void OnReward(int id);

    int TotalMeat() const { return _totalMeat; }
    bool IsWatchAds() const { return _isWatchAds; }

private:
    void leave(const std::string& sceneName);

    int32_t _totalMeat = 0;
    bool _isWatchAds = false;
    bool _left = false;
    bool _shown = false;
};
