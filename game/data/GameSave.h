#pragma once
// Plain keys of the store for progress and settings, and the run's match mode (not stored).
#include "core/GameEnum.h"

class GameSave {
public:
    // Live for the run of the program only.
    static inline GameEnum::GameMode GameMode = GameEnum::GameMode::Campaign;
    static inline GameEnum::BackMenuType BackType = GameEnum::BackMenuType::None;

    static void SetCurrentLevel(int level);
    static int GetCurrentLevel();
    static void SetCurrentBrontakId(int id);
    static int GetCurrentBrontak();
    static void SaveFps(int val);
    static int GetFps();
    static void SaveRateLevel(int level);
    // The stored rating level; Constants::RateLevel while none was ever stored.
    static int GetRateLevel();
    static void Rated();
    static bool IsHasRate();
};
