#pragma once
// One row of the lobby: a waiting state until its player joins, then the flag and the name.
//
// Content: {"type": "IoSlot", "Loading": "@Loading", "User": "@User", "Flag": "@User/Flag",
//           "TxtUserName": "@User/Name", "JoinDelayMin": 0.3, "JoinDelayMax": 2}
#include "core/MonoBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "multiplayer/IoUser.h"

class IoSlot : public Tavrik::MonoBase {
public:
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::GameObject> User;
    engine::Ref<engine::ui::Image> Flag;
    engine::Ref<engine::ui::Text> TxtUserName;
    // A rival joins after a random wait in [JoinDelayMin, JoinDelayMax] seconds.
    float JoinDelayMin = 0.3f;
    float JoinDelayMax = 2.0f;

    // The row waits for this player: the local player joins at once, a rival a moment later.
    void Config(const IoUser& user);
    // The player is in: flag and name, and the lobby counts one more.
    void Join();

    const IoUser& UserShown() const { return _user; }
    bool Joined() const { return _joined; }

private:
    engine::Routine JoinLater(float seconds);

    IoUser _user;
    bool _joined = false;
};
