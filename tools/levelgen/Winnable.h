#pragma once
// Whether a row of the progression table leaves its level winnable, from what the row and the city
// built from it hold.
#include <string>

struct WinnableFacts {
    std::string mission;
    int target = 0;
    int rivals = 0;
    int buildings = -1;  // -1: the city is not built yet
    // KillRival: rivals beyond the target, since rivals that eat each other never come back.
    int rivalMargin = 2;
};

// Empty when the level can be won, else why not (one sentence).
std::string unwinnableReason(const WinnableFacts& f);
