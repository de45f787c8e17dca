/*
 * Chooses bite effect names by the blood setting; the returned references point to static strings
 * and stay valid.
 */
#include "play/PoolConstants.h"

#include "data/SettingSave.h"

const std::string& PoolConstants::GetEnemyBite() {
    return SettingSave::IsBloodOn() ? EnemyBite : EnemyBiteNoBlood;
}

const std::string& PoolConstants::GetEnemyBiteBig() {
    return SettingSave::IsBloodOn() ? EnemyBiteBig : EnemyBiteNoBloodBig;
}
