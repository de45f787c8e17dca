/*
 * Presents the player's knock-out and passes on to the results. Show names the killer or the bomb,
 * settles the match through IoMatchEnd and hides the match UI; OnClickContinue closes the popup
 * and opens PopupWinIO. Each of the two steps has its own flag, so a repeated call changes
 * nothing.
 */
#include "multiplayer/PopupLoseIO.h"

#include <string>

#include "audio/SoundUtils.h"
#include "core/UiUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "match/hud/UiManager.h"
#include "monsters/DinoProfile.h"
#include "multiplayer/IoMatchEnd.h"
#include "multiplayer/PopupWinIO.h"

CHOMP_COMPONENT(PopupLoseIO, "PopupLoseIO") {
    type.field("PopupBase", &PopupLoseIO::PopupBase)
        .field("Flag", &PopupLoseIO::Flag)
        .field("TxtRivalName", &PopupLoseIO::TxtRivalName)
        .field("TxtMeat", &PopupLoseIO::TxtMeat)
        .field("AtomBomb", &PopupLoseIO::AtomBomb)
        .field("DinoList", &PopupLoseIO::DinoList);
    type.method("Show", &PopupLoseIO::Show).method("OnClickContinue", &PopupLoseIO::OnClickContinue);
}

void PopupLoseIO::Show() {
    if (_shown) return;
    _shown = true;
    if (::PopupBase* base = PopupBase.get()) base->Show();
    SoundUtils::Lose();
    DinoProfile* mine = DinoProfile::Mine();
    const DinoProfile* killer = mine ? mine->ProfileKiller.get() : nullptr;
    if (killer) {
        UiUtils::SetText(TxtRivalName, killer->UserInfo.UserName);
        if (engine::ui::Image* flag = Flag.get()) flag->setSprite(killer->Flag);
        // A killer without a config gets -1, which fails the range check below, so no picture is
        // switched on.
        const int id = killer->DinoConfig ? killer->DinoConfig->Id : -1;
        if (id >= 0 && id < static_cast<int>(DinoList.size()))
            UiUtils::SetActive(DinoList[static_cast<size_t>(id)], true);
    } else if (mine && mine->IsDeathByBomb) {
        UiUtils::SetActive(AtomBomb, true);
        // The bomb belongs to no player, so there is no flag to show beside its label.
        if (engine::ui::Image* flag = Flag.get()) flag->gameObject().setActive(false);
        UiUtils::SetKey(TxtRivalName, "results.atom_bomb");
    }
    UiUtils::SetText(TxtMeat, std::to_string(mine ? mine->TotalEnemy : 0));
    // Counts a play without a win. When the results open afterwards, their own CountOnce returns
    // false and the meat is not paid again.
    IoMatchEnd::CountOnce(mine, false);
    UiManager::Instance().Visible(false);
}

void PopupLoseIO::OnClickContinue() {
    if (_continued) return;
    _continued = true;
    if (::PopupBase* base = PopupBase.get()) base->Hide();
    PopupWinIO::Instance().Show();
}
