#pragma once
// The five-day login calendar and the player's stored state (LoginRewardData of the save document):
// the day count, raised once on every calendar day the menu is opened, and the days claimed.
#include <vector>

#include "data/LoginRewardConfig.h"
#include "data/LoginRewardData.h"

class LoginRewardModels {
public:
    LoginRewardModels() = default;

    // The table in day order, built on first use and never changed.
    static const std::vector<LoginRewardConfig>& LoginRewardList();

    static LoginRewardData& GetData();
    static const LoginRewardConfig* GetLoginRewardConfig(int day);
    // The first row whose value is `value`, whatever its type (the lab asks on which day a monster comes).
    static const LoginRewardConfig* GetLoginRewardConfigByValue(int value);
    static void NextDay();
    static void Claim(int day);
    static bool IsClaim(int day);
    // Whether the current day's reward has been claimed (the badge shows the opposite).
    static bool IsNotify();
    // Past the last day of the table: the calendar has nothing more to offer.
    static bool IsMaxDay();
};
