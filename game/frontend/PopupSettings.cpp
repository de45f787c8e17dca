/*
 * Opens the settings popup, refreshes its rows and answers the share and rate buttons with a short
 * note. Show refreshes the rows of the first page, and ShowAccess refreshes those of the
 * accessibility page when that page is opened. The share and rate handlers both report through
 * showNote, which shows the label and starts the routine that hides it again. Row references may
 * be empty; such a row is skipped.
 */
#include "frontend/PopupSettings.h"

#include "audio/SoundUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/ShareService.h"
#include "engine/text/Strings.h"
#include "frontend/SettingBloodSlot.h"
#include "frontend/SettingChoiceSlot.h"
#include "frontend/SettingFpsSlot.h"
#include "frontend/SettingLanguageSlot.h"
#include "frontend/SettingUsernameSlot.h"
#include "frontend/SettingVibrationSlot.h"
#include "ui/SettingMusicSlot.h"
#include "ui/SettingSoundSlot.h"

CHOMP_COMPONENT(PopupSettings, "PopupSettings") {
    // The quoted names are the keys the content uses. "Vibrarion" is spelled the same way there,
    // so changing it on one side only would leave that row unset.
    type.field("PopupBase", &PopupSettings::PopupBase)
        .field("Sound", &PopupSettings::Sound)
        .field("Music", &PopupSettings::Music)
        .field("Vibrarion", &PopupSettings::Vibrarion)
        .field("Blood", &PopupSettings::Blood)
        .field("Username", &PopupSettings::Username)
        .field("FpsSlot", &PopupSettings::FpsSlot)
        .field("LanguageSlot", &PopupSettings::LanguageSlot)
        .field("AccessPage", &PopupSettings::AccessPage)
        .field("Flashes", &PopupSettings::Flashes)
        .field("TextSize", &PopupSettings::TextSize)
        .field("Joystick", &PopupSettings::Joystick)
        .field("Markers", &PopupSettings::Markers)
        .field("FocusPause", &PopupSettings::FocusPause)
        .field("StoreUrl", &PopupSettings::StoreUrl)
        .field("TxtShared", &PopupSettings::TxtShared)
        .field("SharedTime", &PopupSettings::SharedTime);
    type.method("Show", &PopupSettings::Show)
        .method("Hide", &PopupSettings::Hide)
        .method("ShowAccess", &PopupSettings::ShowAccess)
        .method("HideAccess", &PopupSettings::HideAccess)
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
    if (auto* row = LanguageSlot.get()) row->Show();
    HideAccess();  // the popup opens on its first page
    // A note from an earlier press may still be showing if the popup was closed before its time
    // ran out.
    if (engine::ui::Text* shared = TxtShared.get()) shared->gameObject().setActive(false);
}

void PopupSettings::Hide() {
    if (::PopupBase* base = PopupBase.get()) base->Hide();
}

void PopupSettings::ShowAccess() {
    // One braced list can hold these five because they share the type SettingChoiceSlot; a row of
    // another class needs its own line.
    for (auto* row : {Flashes.get(), TextSize.get(), Joystick.get(), Markers.get(), FocusPause.get()})
        if (row) row->Show();
    if (engine::GameObject* page = AccessPage.get()) page->setActive(true);
}

void PopupSettings::HideAccess() {
    if (engine::GameObject* page = AccessPage.get()) page->setActive(false);
}

void PopupSettings::OnClickShare() {
    // Without a store page address the text goes alone, with no link.
    engine::ShareService* share = engine().service<engine::ShareService>();
    // A missing service is only logged here. The && below then makes shared false, so the player
    // gets the same note as for a share that failed.
    if (!share) engine::log("settings: this platform has no share service");
    const bool shared = share && share->share(engine::Strings::text(ShareSubject),
                                              engine::Strings::text(ShareText), StoreUrl);
    showNote(shared ? SharedNote : ShareFailedNote, shared);
}

void PopupSettings::OnClickRate() {
    // Checked before the service is looked up, so a missing address gets its own note instead of
    // the general failure one.
    if (StoreUrl.empty()) {
        engine::log("settings: no store page address is set; nothing to open");
        showNote(NoStoreNote, false);
        return;
    }
    engine::ShareService* share = engine().service<engine::ShareService>();
    if (!share) engine::log("settings: this platform has no URL opener");
    // Only failure gets a note; when the store page opens, the label is left as it is.
    if (!share || !share->openUrl(StoreUrl)) showNote(RateFailedNote, false);
}

void PopupSettings::showNote(const char* note, bool good) {
    engine::ui::Text* label = TxtShared.get();
    if (!label) return;
    label->setKey(note);
    label->color = good ? GoodNoteColor : BadNoteColor;
    label->gameObject().setActive(true);
    // The countdown of an earlier note must not hide this one. With a SharedTime of 2, presses at
    // 0 and 1.5 seconds would otherwise lose the second note at 2; restarted, it stays until 3.5.
    stopRoutine("HideShared");
    startRoutine("HideShared", hideSharedLater());
}

engine::Routine PopupSettings::hideSharedLater() {
    // Waits in real time, so the note also goes away while the game's time scale is 0. The label
    // is fetched again after the wait because it may be gone by then.
    co_await engine::WaitSecondsRealtime{SharedTime};
    if (engine::ui::Text* shared = TxtShared.get()) shared->gameObject().setActive(false);
}
