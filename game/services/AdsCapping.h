#pragma once
// The minimum time between two interstitials. After each interstitial shown through
// AdsManager::ShowInter, IsCanShowInter stays false for Time seconds of game time (the wait stops
// while the game is paused). The wait belongs to the game, not to the scene: a scene load does not
// cut it short, so the capping object of the next scene finds it still running.
//
// Content: {"type": "AdsCapping", "Time": 30, "IsIgnore": false, "IsRemote": false}
#include "core/SingletonGame.h"
#include "engine/core/Routine.h"
#include "engine/services/AdService.h"

class AdsCapping : public Tavrik::SingletonGame<AdsCapping> {
public:
    int Time = 30;          // seconds
    bool IsIgnore = false;  // no capping at all
    bool IsRemote = false;  // take Time from remote configuration
    // An interstitial may be shown now; false until a capping object is created.
    static inline bool IsCanShowInter = false;

    void onCreate() override;

    // Starts a capping period (an interstitial was just shown).
    void Capping();
    // A capping time from remote configuration; replaces Time when IsRemote is set.
    void OnTimeCappingInter(int seconds);
    // A capping period is running in this game.
    bool IsCapping() const;

private:
    engine::AdSubscription _remoteTime;
};
