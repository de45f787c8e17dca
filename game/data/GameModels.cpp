/*
 * Changes the player's progress counters in the loaded save document. Each setter edits the record
 * from GetGameData in place and then saves the document. Sums go through clampedSum, so they stop
 * at a limit instead of wrapping.
 */
#include "data/GameModels.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/Constants.h"
#include "data/VumSave.h"

namespace {

// Sums in 64 bits and keeps the result within [floor, int32 max], so no count ever wraps.
int32_t clampedSum(int32_t a, int64_t b, int64_t floor) {
    // The first operand is widened so the sum itself cannot overflow. With floor 0, 100 plus -250
    // gives 0; the largest int32 plus 1 stays where it is.
    return static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{a} + b, floor, std::numeric_limits<int32_t>::max()));
}

}  // namespace

// A change made directly through this reference is in memory only until something saves the
// document.
GameData& GameModels::GetGameData() {
    return *VumSave::Config().GameData;
}

void GameModels::SetUserName(const std::string& name) {
    GetGameData().UserName = name;
    VumSave::SaveVumConfig();
}

void GameModels::SetCountryCode(const std::string& code) {
    GetGameData().CountryCode = code;
    VumSave::SaveVumConfig();
}

void GameModels::SetMeat(int meat) {
    GameData& d = GetGameData();
    // An overspend is cut to 0 without any report, so a caller that sells something must compare
    // the price with the balance first.
    d.Meat = clampedSum(d.Meat, meat, 0);
    VumSave::SaveVumConfig();
}

void GameModels::SetMaxLevel() {
    GameData& d = GetGameData();
    if (d.MaxLevel >= Constants::MaxLevel) return;
    d.MaxLevel += 1;
    VumSave::SaveVumConfig();
}

void GameModels::SetTotalPlay() {
    GameData& d = GetGameData();
    // The lowest int32 as floor means no lower limit of its own, so in practice just the top is
    // capped.
    d.IoTotalPlay = clampedSum(d.IoTotalPlay, 1, std::numeric_limits<int32_t>::min());
    VumSave::SaveVumConfig();
}

void GameModels::SetTotalWin() {
    GameData& d = GetGameData();
    d.IoTotalWin = clampedSum(d.IoTotalWin, 1, std::numeric_limits<int32_t>::min());
    VumSave::SaveVumConfig();
}

void GameModels::SetTotalKills(int val) {
    GameData& d = GetGameData();
    d.IoTotalKill = clampedSum(d.IoTotalKill, val, std::numeric_limits<int32_t>::min());
    VumSave::SaveVumConfig();
}

// Repeats the sums of the single setters instead of calling them, because each of those would save
// separately. The result goes out once, after all counters have changed.
void GameModels::SetIoMatchResult(int meat, int kills, bool win) {
    GameData& d = GetGameData();
    d.Meat = clampedSum(d.Meat, meat, 0);
    d.IoTotalPlay = clampedSum(d.IoTotalPlay, 1, std::numeric_limits<int32_t>::min());
    d.IoTotalKill = clampedSum(d.IoTotalKill, kills, std::numeric_limits<int32_t>::min());
    if (win) d.IoTotalWin = clampedSum(d.IoTotalWin, 1, std::numeric_limits<int32_t>::min());
    VumSave::SaveVumConfig();
}
