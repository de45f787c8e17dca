#pragma once
// The calls the match driver makes into pieces of the game that are built later (quests, the
// ranking, monster effects, multiplayer results, rival identities). Each is empty
// until its piece exists; then the driver calls it directly and the hook goes. Tests set them to
// record what the driver did.
//
// The owner of each call:
//   RankShow              RankUI.Show                DinoScreamShow    DinoScreamUI.Show
//   QuestInit             QuestManager.Init          AddMultiPlayerAmount QuestManager.MultiPlayerAmount += 1
//   PopupWinIOShow, PopupLoseIOShow                  the multiplayer result popups
//   ClearOpenGame         VumExecute.IsOpenGame = false
#include <functional>

struct MatchHooks {
    std::function<void()> RankShow;
    std::function<void()> DinoScreamShow;
    std::function<void()> QuestInit;
    std::function<void()> AddMultiPlayerAmount;
    std::function<void()> PopupWinIOShow;
    std::function<void()> PopupLoseIOShow;
    std::function<void()> ClearOpenGame;

    // The table in use (static: it outlives scenes).
    static MatchHooks& Get();
    // Back to all empty.
    static void Reset();
};
