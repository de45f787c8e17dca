#pragma once
// Reads and changes the general progress record of the save document; every change is saved at once.
#include <string>

#include "data/GameData.h"

class GameModels {
public:
    // The record itself; callers read its members directly.
    static GameData& GetGameData();

    static void SetUserName(const std::string& name);
    static void SetCountryCode(const std::string& code);
    // Adds meat (negative to spend). The sum never goes below 0 nor wraps past the largest count.
    static void SetMeat(int meat);
    // One level up, never past Constants::MaxLevel; at the cap nothing changes and nothing is written.
    static void SetMaxLevel();
    static void SetTotalPlay();
    static void SetTotalWin();
    static void SetTotalKills(int val);
    // A multiplayer match ends, in one write: the meat it paid, one more play, the kills and, for a
    // first place, one more win.
    static void SetIoMatchResult(int meat, int kills, bool win);
};
