/*
 * Freezes the match while the pause popup is open and leads out of it again. Show and Hide mirror
 * each other over three things: the popup itself, the engine's time scale and the elements
 * UiManager hides. Resume goes through Hide, while replay and menu go through leave, which ends
 * the match and loads another scene.
 */
#include "match/hud/PopupPause.h"

#include "audio/SoundManager.h"
#include "core/Constants.h"
#include "data/GameModels.h"
#include "data/SettingSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "match/hud/UiManager.h"
#include "services/AdsManager.h"

CHOMP_COMPONENT(PopupPause, "PopupPause") {
    type.field("PopupBase", &PopupPause::PopupBase)
        .field("TxtBlood", &PopupPause::TxtBlood)
        .field("MusicSlot", &PopupPause::MusicSlot)
        .field("SoundSlot", &PopupPause::SoundSlot);
    type.method("Show", &PopupPause::Show)
        .method("Hide", &PopupPause::Hide)
        .method("OnClickResume", &PopupPause::OnClickResume)
        .method("OnClickReplay", &PopupPause::OnClickReplay)
        .method("OnClickMenu", &PopupPause::OnClickMenu)
        .method("OnClickBlood", &PopupPause::OnClickBlood);
}

void PopupPause::Show() {
    if (::PopupBase* base = PopupBase.get()) base->Show();
    engine().time().setTimeScale(0.0f);
    UiManager::Instance().Visible(false);
    // Read from the stored setting on each opening, so the label does not depend on what an
    // earlier opening left there.
    setBloodLabel(SettingSave::IsBloodOn());
    if (SettingMusicSlot* music = MusicSlot.get()) music->Show();
    if (SettingSoundSlot* sound = SoundSlot.get()) sound->Show();
}

void PopupPause::Hide() {
    // A close without resuming must not leave the match frozen.
    engine().time().setTimeScale(1.0f);
    UiManager::Instance().Visible(true);
    if (::PopupBase* base = PopupBase.get()) base->Exit();
}

void PopupPause::OnClickResume() {
    Hide();  // back to time scale 1
}

void PopupPause::OnClickReplay() {
    leave(Constants::LoadingScene);
}

void PopupPause::OnClickMenu() {
    leave(Constants::MenuScene);
}

void PopupPause::OnClickBlood() {
    // The stored setting is the only state: with blood on, a click shows the "off" label and
    // stores off, and the next click reverses both.
    if (SettingSave::IsBloodOn()) {
        setBloodLabel(false);
        SettingSave::BloodOff();
    } else {
        setBloodLabel(true);
        SettingSave::BloodOn();
    }
}

void PopupPause::leave(const std::string& sceneName) {
    engine::Engine& e = engine();
    // leave does not pass through Hide, and the time scale belongs to the engine rather than to
    // this popup, so the next scene would otherwise start frozen.
    e.time().setTimeScale(1.0f);
    e.scheduler().killAll();
    if (Tavrik::SoundManager* sound = Tavrik::SoundManager::Instance()) sound->StopAllMusic();
    // A MaxLevel of 1 skips the ad; from 2 on it is requested before the scene loads.
    if (GameModels::GetGameData().MaxLevel > 1) AdsManager::Instance().ShowInter();
    e.loadScene(sceneName);
}

void PopupPause::setBloodLabel(bool on) {
    if (engine::ui::Text* label = TxtBlood.get()) label->setKey(on ? "pause.blood_on" : "pause.blood_off");
}
