/*
 * Makes the inherited countdown skip seconds in which the player's monster is dead.
 */
#include "match/missions/ModeHumanRevenge.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "monsters/DinoProfile.h"

CHOMP_COMPONENT(ModeHumanRevenge, "ModeHumanRevenge") {
    type.field("Time", &ModeHumanRevenge::Time).field("TxtTimer", &ModeHumanRevenge::TxtTimer);
}

bool ModeHumanRevenge::secondCounts() const {
    const DinoProfile* mine = DinoProfile::Mine();
    // With no monster found, the second still counts.
    return !(mine && mine->IsDeath);
}
