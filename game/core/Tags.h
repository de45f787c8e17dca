/*
 * Keeps each tag's spelling in one place for the code that compares them. They are plain C
 * strings, so compare their text: == between two char pointers compares addresses.
 */
#pragma once
// Object tags compared on contact.
namespace Tags {

inline constexpr const char* Enemy = "Enemy";
inline constexpr const char* Building = "Building";
inline constexpr const char* Player = "Player";
inline constexpr const char* Rival = "Rival";
inline constexpr const char* Vehicle = "Vehicle";
inline constexpr const char* ItemSupport = "ItemSupport";
inline constexpr const char* ItemBonus = "ItemBonus";
inline constexpr const char* Plane = "Plane";

}  // namespace Tags
