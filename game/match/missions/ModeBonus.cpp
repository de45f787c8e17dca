/*
 * Registers the bonus timer's fields; the countdown itself is inherited from ModeTimer.
 */
#include "match/missions/ModeBonus.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

CHOMP_COMPONENT(ModeBonus, "ModeBonus") {
    type.field("Time", &ModeBonus::Time).field("TxtTimer", &ModeBonus::TxtTimer);
}
