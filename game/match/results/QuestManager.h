#pragma once
// Counts the player's deeds during one match (citizens eaten, buildings, rivals and vehicles
// destroyed, landmarks by type, multiplayer matches) and adds them to the stored quest progress
// when the match ends. A fresh one lives in every game scene; its counts start at 0.
//
// Content: none; the game scene makes it at its first use, as every SingletonGame.
#include <vector>

#include "core/DinoCallback.h"
#include "core/SingletonGame.h"
#include "data/QuestBuilding.h"

class DinoProfile;

class QuestManager : public Tavrik::SingletonGame<QuestManager> {
public:
    std::vector<QuestBuilding> QuestBuildingList;
    int CitizenAmount = 0;
    int BuildingAmount = 0;
    int RivalAmount = 0;
    int VehicleAmount = 0;
    int MultiPlayerAmount = 0;

    // At the start of the match: listens to the player's monster. A second Init listens once only.
    void Init();
    // Landmarks only: BuildingType None is not counted.
    void UpdateQuestBuilding(GameEnum::BuildingType type, int value);
    // At the end of the match (the result popups): adds this match's counts to the stored quests, in
    // one write.
    void UpdateTotalQuest();

private:
    void unsubscribe();

    engine::Ref<DinoProfile> _profile;
    std::vector<DinoCallback<>::Token> _tokens;
};
