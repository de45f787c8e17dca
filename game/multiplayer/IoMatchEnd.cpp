#include "multiplayer/IoMatchEnd.h"

#include "data/GameModels.h"
#include "data/VumSave.h"
#include "match/results/QuestManager.h"
#include "monsters/DinoProfile.h"
#include "multiplayer/RoomManager.h"

namespace IoMatchEnd {

bool CountOnce(const DinoProfile* mine, bool win) {
    if (!RoomManager::Instance().CountMatchOnce()) return false;
    const int eaten = mine ? mine->TotalEnemy : 0;
    // The meat, the totals and the quests' deeds of the match are one write.
    const VumSave::WriteBatch oneWrite;
    GameModels::SetIoMatchResult(eaten, eaten, win);
    QuestManager::Instance().UpdateTotalQuest();
    return true;
}

}  // namespace IoMatchEnd
