/*
 * Tests a row against what its mission needs and returns the first reason that applies; a mission
 * with no rule of its own passes once its target is at least 1.
 */
#include "Winnable.h"

std::string unwinnableReason(const WinnableFacts& f) {
    const std::string target = "a " + f.mission + " target of " + std::to_string(f.target);
    if (f.target < 1)
        return f.mission + " needs a target of at least 1, the row has " + std::to_string(f.target);
    // With a target of 3 and a margin of 2, a row needs 5 rivals.
    if (f.mission == "KillRival" && f.rivals < f.target + f.rivalMargin)
        return target + " needs at least " + std::to_string(f.target + f.rivalMargin) + " rivals (" +
               std::to_string(f.rivalMargin) +
               " spare, since rivals eat each other and never come back), the row has " +
               std::to_string(f.rivals);
    // A negative count means not known yet, and the test is skipped.
    if (f.mission == "DestroyBuilding" && f.buildings >= 0 && f.buildings < f.target)
        return target + " needs that many buildings, the city has " + std::to_string(f.buildings);
    if (f.mission == "LevelUp" && f.target < 2)
        return target + " is reached before the match starts (every monster starts at level 1)";
    return {};
}
