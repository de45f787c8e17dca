/*
 * Opens the settings popup and has each linked row refresh itself, so the rows show the stored
 * preferences on every opening. The share and rate buttons hand StoreUrl to the platform's share
 * service, and a successful share shows a short confirmation that a routine hides again.
 * References are tested before use, so a layout may leave out a row.
 */
#include "frontend/PopupSettings.h"

#include "audio/SoundUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/ShareService.h"
#include "frontend/SettingBloodSlot.h"
#include "frontend/SettingFpsSlot.h"
#include "frontend/SettingMusicSlot.h"
#include "frontend/SettingSoundSlot.h"
#include "frontend/SettingUsernameSlot.h"
#include "frontend/SettingVibrationSlot.h"

CHOMP_COMPONENT(PopupSettings, "PopupSettings") {
    type.field("PopupBase", &PopupSettings::PopupBase)
        .field("Sound", &PopupSettings::Sound)
        .field("Music", &PopupSettings::Music)
        .field("Vibrarion", &PopupSettings::Vibrarion)
        .field("Blood", &PopupSettings::Blood)
        .field("Username", &PopupSettings::Username)
        .field("FpsSlot", &PopupSettings::FpsSlot)
        .field("StoreUrl", &PopupSettings::StoreUrl)
        .field("TxtShared", &PopupSettings::TxtShared)
        .field("SharedTime", &PopupSettings::SharedTime);
    type.method("Show", &PopupSettings::Show)
        .method("Hide", &PopupSettings::Hide)
        .method("OnClickShare", &PopupSettings::OnClickShare)
        .method("OnClickRate", &PopupSettings::OnClickRate);
}

void PopupSettings::Show() {
    if (::PopupBase* base = PopupBase.get()) base->Show();
    SoundUtils::PopupShow();
    if (auto* row = Sound.get()) row->Show();
    if (auto* row = Music.get()) row->Show();
    if (auto* row = Vibrarion.get()) row->Show();
    if (auto* row = Blood.get()) row->Show();
    if (auto* row = Username.get()) row->Show();
    if (auto* row = FpsSlot.get()) row->Show();
    // The confirmation starts hidden, whatever state the layout or an earlier visit left it in.
    if (engine::ui::Text* shared = TxtShared.get()) shared->gameObject().setActive(false);
}

void PopupSettings::Hide() {
    if (::PopupBase* base = PopupBase.get()) base->Hide();
}

void PopupSettings::OnClickShare() {
    if (StoreUrl.empty()) {
        engine::log("settings: no store page address is set; nothing to share");
        return;
    }
    engine::ShareService* share = engine().service<engine::ShareService>();
    if (!share) {
        engine::log("settings: this platform has no share service");
        return;
    }
    // When share returns false the click ends here, with the confirmation untouched.
    if (!share->share(ShareSubject, ShareText, StoreUrl)) return;
    if (engine::ui::Text* shared = TxtShared.get()) {
        shared->gameObject().setActive(true);
        // Stopping the pending routine restarts the wait: with SharedTime 2, a second share after
        // 1.5 seconds keeps the label until 3.5 instead of losing it at 2.
        stopRoutine("HideShared");
        startRoutine("HideShared", hideSharedLater());
    }
}

engine::Routine PopupSettings::hideSharedLater() {
    // Waits in real time, so the label does not hang on the speed of game time. The reference is
    // read again afterwards because the label may be gone by then.
    co_await engine::WaitSecondsRealtime{SharedTime};
    if (engine::ui::Text* shared = TxtShared.get()) shared->gameObject().setActive(false);
}

void PopupSettings::OnClickRate() {
    if (StoreUrl.empty()) {
        engine::log("settings: no store page address is set; nothing to open");
        return;
    }
    if (engine::ShareService* share = engine().service<engine::ShareService>())
        share->openUrl(StoreUrl);
    else
        engine::log("settings: this platform has no URL opener");
}
