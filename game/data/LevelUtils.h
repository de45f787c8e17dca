#pragma once

// The campaign's meat reward rule.
class LevelUtils {
public:
    // Meat for winning the current campaign level: level x 100 + 400.
    static int GetMeatReward();
};
