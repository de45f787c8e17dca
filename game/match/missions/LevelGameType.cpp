/*
 * Registers the mission type and target so level content can set them.
 */
#include "match/missions/LevelGameType.h"

#include "engine/core/ComponentRegistry.h"

CHOMP_COMPONENT(LevelGameType, "LevelGameType") {
    type.field("GameType", &LevelGameType::GameType).field("MaxValue", &LevelGameType::MaxValue);
}
