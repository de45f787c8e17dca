#include "multiplayer/IoMatchEnd.h"

#include "data/GameModels.h"
#include "monsters/DinoProfile.h"
#include "multiplayer/RoomManager.h"

namespace IoMatchEnd {

bool CountOnce(const DinoProfile* mine, bool win) {
    if (!RoomManager::Instance().CountMatchOnce()) return false;
    const int eaten = mine ? mine->TotalEnemy : 0;
    // The quests' end-of-match update joins here once the quests exist.
    GameModels::SetIoMatchResult(eaten, eaten, win);
    return true;
}

}  // namespace IoMatchEnd
