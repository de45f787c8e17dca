/*
 * Registers the component so that content can set its Id field.
 */
#include "data/DinoReward.h"

#include "engine/core/ComponentRegistry.h"

CHOMP_COMPONENT(DinoReward, "DinoReward") {
    type.field("Id", &DinoReward::Id);
}
