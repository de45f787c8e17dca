#pragma once
// How the game is played, reported to the analytics service: one operation per event. Each builds
// the event name and at most one parameter from the save (current level, game mode) and hands them
// to the engine's AnalyticsService. No operation ever throws: failures go to the error log.
#include <string>

class GameAnalytic {
public:
    // The rewards bought with ads; plain enum so callers pass it straight to Reward(int).
    enum RewardType { X3Gold = 0, Revive = 1, BuyDino = 2, UpgradePower = 3, UpgradeSpeed = 4, FreeMeat = 5 };

    // The start of every match, in this order.
    static void PlayLevelFunnel();
    static void PlayLevel();  // campaign only
    static void Monster(int id);

    // Campaign only.
    static void PlayLevelWin();
    static void PlayLevelLose();
    static void PlayInterLevel();
    static void PlayInterLoadError(const std::string& error);
    static void PlayInterShowError(const std::string& error);

    static void Reward(int type);
    static void SettingFps(int fps);
    static void InterClick();
    static void InterShowError();
    static void InterLoadError();
    static void InterAds();
    static void RewardAds();
    static void InterRewardAds();
};
