/*
 * Moves one lobby row from waiting to joined. Config copies the user and resets the row, then
 * joins directly or leaves that to a delayed routine. Both paths end in Join, which fills in the
 * flag and name and reports to the lobby's count.
 */
#include "multiplayer/IoSlot.h"

#include "core/UiUtils.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/core/ComponentRegistry.h"
#include "multiplayer/IoManager.h"
#include "multiplayer/PopupMultiPlayerConfig.h"
#include "multiplayer/VumExecute.h"

CHOMP_COMPONENT(IoSlot, "IoSlot") {
    type.field("Loading", &IoSlot::Loading)
        .field("User", &IoSlot::User)
        .field("Flag", &IoSlot::Flag)
        .field("TxtUserName", &IoSlot::TxtUserName)
        .field("JoinDelayMin", &IoSlot::JoinDelayMin)
        .field("JoinDelayMax", &IoSlot::JoinDelayMax);
}

namespace {
const char* const kJoin = "join";
}

void IoSlot::Config(const IoUser& user) {
    _user = user;
    _joined = false;
    UiUtils::SetActive(Loading, true);
    UiUtils::SetActive(User, false);
    // Drops a wait left from the row's previous user; otherwise that old routine could join the
    // new user too early.
    stopRoutine(kJoin);
    if (user.UserId <= 0) {
        Join();
        return;
    }
    startRoutine(kJoin, JoinLater(engine().random().range(JoinDelayMin, JoinDelayMax)));
}

engine::Routine IoSlot::JoinLater(float seconds) {
    co_await engine::WaitSeconds{seconds};
    Join();
}

void IoSlot::Join() {
    // Lets a row report once per Config: each report adds one to the count that starts the match.
    if (_joined) return;
    _joined = true;
    UiUtils::SetActive(Loading, false);
    UiUtils::SetActive(User, true);
    if (engine::ui::Image* flag = Flag.get()) {
        // A rival's code is the name of a flag drawn for this room, so it is looked up in that
        // list; the player's stored code is not tied to the draw.
        engine::SpritePtr sprite = _user.UserId > 0
                                       ? IoManager::GetFlagSprite(_user.CountryCode)
                                       : VumGame::VumExecute::GetFlagByCountryCode(_user.CountryCode);
        // A country the game ships no flag for shows the globe, as the ranking row does.
        if (!sprite && _user.UserId <= 0) sprite = engine::SpriteLibrary::of(engine()).get("Flags/default");
        flag->setSprite(sprite);
    }
    UiUtils::SetText(TxtUserName, IoManager::ShownName(_user.UserId, _user.UserName));
    PopupMultiPlayerConfig::Instance().AddUser();
}
