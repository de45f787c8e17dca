#pragma once
// The calls the match driver makes into pieces of the game that are built later (quests, the
// monster effects, multiplayer results). Each is empty
// until its piece exists; then the driver calls it directly and the hook goes. Tests set them to
// record what the driver did.
//
// The owner of each call:
//   AddMultiPlayerAmount  QuestManager.MultiPlayerAmount += 1
#include <functional>

struct MatchHooks {
    std::function<void()> AddMultiPlayerAmount;

    // The table in use (static: it outlives scenes).
    static MatchHooks& Get();
    // Back to all empty.
    static void Reset();
};
