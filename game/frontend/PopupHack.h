#pragma once
// The developer cheat panel, opened with the H key in the menu and in a match. It stops the game
// while open. The menu offers the level entry, meat and unlock-all; a match the HUD, level-up,
// power and shadow switches.
//
// Content (template UI/PopupHack): {"type": "PopupHack", "PopupBase": "@", "BtnAnUi": ..., "BtnTangLevel":
// ...,
//           "BtnTangSucManh": ..., "BtnTangThit": ..., "BtnTangUnlockAll": ..., "BtnShadow": ...,
//           "PanelPlay": ..., "Input": ..., "TxtError": ...}
#include <optional>
#include <string>

#include "core/SingletonGame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/PopupBase.h"

class PopupHack : public Tavrik::SingletonGame<PopupHack> {
public:
    static constexpr int MeatGift = 9999999;
    static constexpr float PowerRatio = 10.0f;
    static constexpr float HiddenHudScale = 0.01f;

    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<engine::GameObject> BtnAnUi;
    engine::Ref<engine::GameObject> BtnTangLevel;
    engine::Ref<engine::GameObject> BtnTangSucManh;
    engine::Ref<engine::GameObject> BtnTangThit;
    engine::Ref<engine::GameObject> BtnTangUnlockAll;
    engine::Ref<engine::GameObject> BtnShadow;
    engine::Ref<engine::GameObject> PanelPlay;
    engine::Ref<engine::ui::InputField> Input;
    // Says why a level entry was refused.
    engine::Ref<engine::ui::Text> TxtError;

    void onUpdate() override;
    void Show();
    void Hide();
    void OnClickPlay();
    void OnClickTangThit();
    void OnClickUnlockAll();
    void OnClickTangLevel();
    void OnClickTangSucManh();
    void OnClickAnUi();
    void OnClickShadow();

    // The level the entry names: a whole number 1..70, none otherwise.
    static std::optional<int> ParseLevel(const std::string& text);

private:
    void leaveTo(const char* sceneName);

    bool _isHideUi = false;
};
