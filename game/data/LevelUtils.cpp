/*
 * Turns the stored current level into meat: level 3 pays 700.
 */
#include "data/LevelUtils.h"

#include "data/GameSave.h"

int LevelUtils::GetMeatReward() {
    return GameSave::GetCurrentLevel() * 100 + 400;
}
