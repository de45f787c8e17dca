#pragma once
// The calls the match driver makes into Parts that are built later (missions, popups, quests,
// music, ads, hazard spawners, rival identities). Each is empty until its Part exists;
// when it lands, either the driver calls it directly (and the hook goes) or the Part sets its hook
// from its own code. Tests set them to record what the driver did.
//
// The owner of each call:
//   MusicBonus, MusicHuman, MusicCrowdChaos   SoundUtils.Bonus / Human / CrowdChaos
//   RankShow              RankUI.Show
//   PanelModeInit         PanelModeUI.Init           DinoScreamShow    DinoScreamUI.Show
//   QuestInit             QuestManager.Init          AddMultiPlayerAmount QuestManager.MultiPlayerAmount += 1
//   ResetInterspersed     AdsShow.ResetInterspersed
//   MissionCompletedShow  MissionCompletedUI.Show    IsFleeBombEnd     PanelModeUI.IsFleeBombEnd
//   PopupReviveShow, PopupLoseShow                   PopupWinIOShow, PopupLoseIOShow
//   PlayVibration         SoundManager.PlayVibration
//   StopAtomBombSpawner   LevelSpawnAtomBomb routines StopDrillSpawner LevelSpawnDrill routines
//   ClearOpenGame         VumExecute.IsOpenGame = false
#include <functional>

#include "core/GameEnum.h"

struct MatchHooks {
    std::function<void()> MusicBonus;
    std::function<void()> MusicHuman;
    std::function<void()> MusicCrowdChaos;
    std::function<void()> RankShow;
    std::function<void(GameEnum::GameType type, int maxValue)> PanelModeInit;
    std::function<void()> DinoScreamShow;
    std::function<void()> QuestInit;
    std::function<void()> AddMultiPlayerAmount;
    std::function<void()> ResetInterspersed;
    std::function<void()> MissionCompletedShow;
    std::function<bool()> IsFleeBombEnd;
    std::function<void()> PopupReviveShow;
    std::function<void()> PopupLoseShow;
    std::function<void()> PopupWinIOShow;
    std::function<void()> PopupLoseIOShow;
    std::function<void()> PlayVibration;
    std::function<void()> StopAtomBombSpawner;
    std::function<void()> StopDrillSpawner;
    std::function<void()> ClearOpenGame;

    // The table in use (static: it outlives scenes).
    static MatchHooks& Get();
    // Back to all empty.
    static void Reset();
};
