#pragma once
// The pause popup of a campaign match: the match stops (time scale 0) behind it. It switches blood,
// music and sound, and leads back to the match, to a replay of the level or to the menu.
//
// Content: {"type": "PopupPause", "PopupBase": "@", "TxtBlood": "@Panel/ButtonBlood/Label",
//           "MusicSlot": "@Panel/Music", "SoundSlot": "@Panel/Sound"}; its buttons call
//           PopupPause.OnClickResume, OnClickReplay, OnClickMenu and OnClickBlood.
#include <string>

#include "core/SingletonGame.h"
#include "engine/ui/Text.h"
#include "ui/PopupBase.h"
#include "ui/SettingMusicSlot.h"
#include "ui/SettingSoundSlot.h"

class PopupPause : public Tavrik::SingletonGame<PopupPause> {
public:
    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<engine::ui::Text> TxtBlood;
    engine::Ref<SettingMusicSlot> MusicSlot;
    engine::Ref<SettingSoundSlot> SoundSlot;

    void Show();
    // Closes the popup; the match runs again (every way out of the pause restores the time scale).
    void Hide();
    void OnClickResume();
    void OnClickReplay();
    void OnClickMenu();
    void OnClickBlood();

private:
    // Ends the match and loads `sceneName` (the same level again through the loading scene, or the menu).
    void leave(const std::string& sceneName);
    void setBloodLabel(bool on);
};
