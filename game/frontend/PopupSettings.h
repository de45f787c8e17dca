#pragma once
// The settings popup of the menu: sound, music, vibration, blood, player name and frame rate, the
// ACCESSIBILITY page (its own rows over the panel, back with the arrow), and the share and rate
// buttons. The store page address is content; without one SHARE shares the text
// alone and RATE says that there is no store page. Each press answers with a short note.
//
// Content: {"type": "PopupSettings", "PopupBase": "@", "Sound": ..., "Music": ..., "Vibrarion": ...,
//           "Blood": ..., "Username": ..., "FpsSlot": ..., "LanguageSlot": ..., "AccessPage": ...,
//           "Flashes": ..., "TextSize": ..., "Joystick": ..., "Markers": ..., "FocusPause": ...,
//           "StoreUrl": "", "TxtShared": ..., "SharedTime": 2}
#include <string>

#include <glm/glm.hpp>

#include "core/SingletonGame.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "ui/PopupBase.h"

class SettingSoundSlot;
class SettingMusicSlot;
class SettingVibrationSlot;
class SettingBloodSlot;
class SettingUsernameSlot;
class SettingFpsSlot;
class SettingLanguageSlot;
class SettingChoiceSlot;

class PopupSettings : public Tavrik::SingletonGame<PopupSettings> {
public:
    static inline const char* ShareSubject = "share.subject";  // string table keys
    static inline const char* ShareText = "share.text";
    // The notes under the buttons (string table keys).
    static inline const char* SharedNote = "settings.copied";
    static inline const char* ShareFailedNote = "settings.share_failed";
    static inline const char* NoStoreNote = "settings.no_store";
    static inline const char* RateFailedNote = "settings.rate_failed";
    static constexpr glm::vec4 GoodNoteColor{0.227f, 0.608f, 0.298f, 1.0f};
    static constexpr glm::vec4 BadNoteColor{0.788f, 0.294f, 0.216f, 1.0f};

    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<SettingSoundSlot> Sound;
    engine::Ref<SettingMusicSlot> Music;
    engine::Ref<SettingVibrationSlot> Vibrarion;
    engine::Ref<SettingBloodSlot> Blood;
    engine::Ref<SettingUsernameSlot> Username;
    engine::Ref<SettingFpsSlot> FpsSlot;
    engine::Ref<SettingLanguageSlot> LanguageSlot;
    engine::Ref<engine::GameObject> AccessPage;
    engine::Ref<SettingChoiceSlot> Flashes;
    engine::Ref<SettingChoiceSlot> TextSize;
    engine::Ref<SettingChoiceSlot> Joystick;
    engine::Ref<SettingChoiceSlot> Markers;
    engine::Ref<SettingChoiceSlot> FocusPause;
    std::string StoreUrl;
    // The short note that answers SHARE and RATE, and how long it stays.
    engine::Ref<engine::ui::Text> TxtShared;
    float SharedTime = 2.0f;

    void Show();
    void Hide();
    void ShowAccess();
    void HideAccess();
    void OnClickShare();
    void OnClickRate();

private:
    void showNote(const char* note, bool good);
    engine::Routine hideSharedLater();
};
