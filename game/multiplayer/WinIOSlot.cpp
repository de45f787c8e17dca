/*
 * Fills one row of the match results from a monster's profile, showing either the rank number or,
 * for a player who is out, the skull in its place.
 */
#include "multiplayer/WinIOSlot.h"

#include <string>

#include "core/UiUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "monsters/DinoProfile.h"
#include "multiplayer/IoManager.h"

CHOMP_COMPONENT(WinIOSlot, "WinIOSlot") {
    type.field("TxtStt", &WinIOSlot::TxtStt)
        .field("TxtUserName", &WinIOSlot::TxtUserName)
        .field("TxtKill", &WinIOSlot::TxtKill)
        .field("TxtLevel", &WinIOSlot::TxtLevel)
        .field("Flag", &WinIOSlot::Flag)
        .field("SkullIcon", &WinIOSlot::SkullIcon);
}

void WinIOSlot::Config(const DinoProfile& p) {
    gameObject().setActive(true);
    // RankIndex counts from zero, so the leader's 0 is shown as "1".
    UiUtils::SetText(TxtStt, std::to_string(p.RankIndex + 1));
    UiUtils::SetText(TxtUserName, IoManager::ShownName(p.UserInfo.UserId, p.UserInfo.UserName));
    UiUtils::SetText(TxtKill, std::to_string(p.TotalEnemy));
    UiUtils::SetText(TxtLevel, std::to_string(p.CurrentLevel));
    if (engine::ui::Image* flag = Flag.get()) flag->setSprite(p.Flag);
    const bool out = p.IsEndIo();
    // Rank and skull are both set on every call, so a row that is filled again keeps nothing from
    // its earlier player.
    if (engine::ui::Text* stt = TxtStt.get()) stt->gameObject().setActive(!out);
    UiUtils::SetActive(SkullIcon, out);
}
