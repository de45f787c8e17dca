#pragma once
// The fifteen quests and the player's stored progress on them (QuestData of the save document).
// Progress only grows; a tier is claimable once the cumulative amount reaches its target, and a
// quest is finished at tier 9 (its last target is shown but never paid).
#include <vector>

#include "data/QuestConfig.h"
#include "data/QuestData.h"
#include "data/QuestOwner.h"

class QuestModels {
public:
    QuestModels() = default;

    // The table in Id order, built on first use and never changed.
    static const std::vector<QuestConfig>& QuestList();

    static QuestData& GetData();
    // None for an id outside the table.
    static const QuestConfig* GetQuestConfig(int id);
    // None while the quest has counted nothing.
    static QuestOwner* GetQuestOwner(int id);

    // Adds to the quest's amount (a first entry at tier 0 when there is none) and saves.
    static void UpdateQuestValue(int id, int amount);
    static bool IsCanReceiveQuest(int id);
    // One tier up; saves.
    static void ReceivedQuest(int id);
    static bool IsEndQuest(int id);
    // Whether any quest of the table has a claimable tier (the menu's badge).
    static bool IsNotify();
};
