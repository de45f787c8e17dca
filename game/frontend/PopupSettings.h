#pragma once
// The settings popup of the menu: sound, music, vibration, blood, player name and frame rate, and
// the share and rate buttons. The store page address is content (empty: share and rate only log).
//
// Content: {"type": "PopupSettings", "PopupBase": "@", "Sound": ..., "Music": ..., "Vibrarion": ...,
//           "Blood": ..., "Username": ..., "FpsSlot": ..., "StoreUrl": "", "TxtShared": ..., "SharedTime": 2}
#include <string>

#include "core/SingletonGame.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "frontend/PopupBase.h"

class SettingSoundSlot;
class SettingMusicSlot;
class SettingVibrationSlot;
class SettingBloodSlot;
class SettingUsernameSlot;
class SettingFpsSlot;

class PopupSettings : public Tavrik::SingletonGame<PopupSettings> {
public:
    static inline const char* ShareSubject = "Brontak - Gromble";
    static inline const char* ShareText = "Download and share game with your friends.";

    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<SettingSoundSlot> Sound;
    engine::Ref<SettingMusicSlot> Music;
    engine::Ref<SettingVibrationSlot> Vibrarion;
    engine::Ref<SettingBloodSlot> Blood;
    engine::Ref<SettingUsernameSlot> Username;
    engine::Ref<SettingFpsSlot> FpsSlot;
    std::string StoreUrl;
    // The short confirmation that the share went to the clipboard, and how long it stays.
    engine::Ref<engine::ui::Text> TxtShared;
    float SharedTime = 2.0f;

    void Show();
    void Hide();
    void OnClickShare();
    void OnClickRate();

private:
    engine::Routine hideSharedLater();
};
