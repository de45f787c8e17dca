#pragma once
// The monster lab's sliding panel under the viewer: for a locked monster its unlock offer (meat,
// a rewarded ad, a login day, a campaign level or the free unlock once that level is reached), for
// an owned one the power and speed upgrade buttons. It follows the viewer while open.
//
// Content: {"type": "PanelUpgradeUI", "Panel": "@Upgrade", "PanelBuy": ..., "PanelUpgrade": ...,
//           "Meat": ..., "WatchAds": ..., "DailyReward": ..., "LevelUnlock": ..., "ButtonUnlockNow": ...,
//           "TxtDailyReward": ..., "TxtLevelRequired": ..., "TxtMeat": ..., "ButtonSpeed": ...,
//           "ButtonPower": ..., "ParticleBuy": ..., "ParticleUpgrade": ..., "Camera": "@/Main Camera"}
#include "core/Particle.h"
#include "core/SingletonGame.h"
#include "data/DinoConfig.h"
#include "engine/core/Curve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Text.h"

class ButtonUpgradeUI;

class PanelUpgradeUI : public Tavrik::SingletonGame<PanelUpgradeUI> {
public:
    engine::Ref<engine::GameObject> Panel;
    engine::Curve Curve;
    engine::Ref<engine::GameObject> PanelBuy;
    engine::Ref<engine::GameObject> PanelUpgrade;
    engine::Ref<engine::GameObject> Meat;
    engine::Ref<engine::GameObject> WatchAds;
    engine::Ref<engine::GameObject> DailyReward;
    engine::Ref<engine::GameObject> LevelUnlock;
    engine::Ref<engine::GameObject> ButtonUnlockNow;
    engine::Ref<engine::ui::Text> TxtDailyReward;
    engine::Ref<engine::ui::Text> TxtLevelRequired;
    engine::Ref<engine::ui::Text> TxtMeat;
    engine::Ref<ButtonUpgradeUI> ButtonSpeed;
    engine::Ref<ButtonUpgradeUI> ButtonPower;
    engine::Ref<Tavrik::Particle> ParticleBuy;
    engine::Ref<Tavrik::Particle> ParticleUpgrade;
    // The camera that shakes on an unlock or an upgrade (how far one unit of shake moves and turns
    // it is set on the camera's CameraShaker).
    engine::Ref<engine::Transform> Camera;
    static constexpr float ShakeMagnitude = 1.0f;
    static constexpr float ShakeRoughness = 5.0f;
    static constexpr float ShakeFadeIn = 0.3f;
    static constexpr float ShakeFadeOut = 0.3f;
    float HiddenY = -750.0f;
    float ShownY = -415.0f;
    float SlideTime = 0.3f;

    bool IsPopupShow() const;

    void onStart() override;
    void Show();
    void Hide();
    void HideAllBuy();
    void OnClickBuyMeat();
    void OnClickWatchAds();
    void OnClickUnLockNow();
    void Buy();
    // The camera shake and the roar of an unlock or an upgrade.
    void Celebrate();

private:
    const DinoConfig* _dinoConfig = nullptr;
    engine::TweenHandle _slide;
};
