/*
 * Compile-time values kept under one name each; being inline, each is a single object across all
 * source files, and a changed value reaches its users only when they are rebuilt.
 */
#pragma once
// The game's fixed numbers and names.
namespace Constants {

inline constexpr int MaxLevel = 70;
inline constexpr int MultiPlayerRequire = 10;
inline constexpr int MultiPlayerMap2 = 25;
inline constexpr int RateLevel = 5;
inline constexpr int FreeMeat = 5000;
inline constexpr const char* MenuScene = "MenuScene";
inline constexpr const char* LoadingScene = "LoadingScene";
inline constexpr const char* GameScene = "GameScene";
inline constexpr const char* LoginRewardKey = "LoginReward";
inline constexpr const char* FreeMeatReward = "FreeMeatReward";

}  // namespace Constants
