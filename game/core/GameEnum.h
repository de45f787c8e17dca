/*
 * Defines the enumerations and gives each one a table of names and numbers through
 * CHOMP_ENUM_NAMES. The numbers are written out twice, in the enum and in its table, so adding or
 * renumbering a value means editing both. JsonUtils writes an enum as its number, so renumbering
 * also changes what text written earlier means.
 */
#pragma once
// Every enumeration of the game, with the numbers that index lists and appear in content.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"

namespace GameEnum {

enum class GameMode : int32_t { Campaign = 0, MultiPlayer = 1 };
// The enumerator and its string in the table are independent: after a rename here, content with
// the old string still works as long as the table keeps that string.
enum class GameType : int32_t {
    KillCitizen = 0,
    KillRival = 1,
    LevelUp = 2,
    DestroyBuilding = 3,
    FleeBomb = 4,
    Bonus = 5,
    HumanRevenge = 6
};
enum class EnemyAnimation : int32_t { Idle = 0, Run = 1 };
enum class DinoUnlockType : int32_t { None = 0, Meat = 1, LevelUnlock = 2, DailyReward = 3, WatchAds = 4 };
enum class DinoUpgradeType : int32_t { Power = 0, Speed = 1 };
enum class RewardType : int32_t { Meat = 0, Dino = 1 };
// None is 2 here, while the other enumerations with a None have it at 0, so a zeroed value of this
// type means BakedMesh.
enum class EnemyAnimatorType : int32_t { BakedMesh = 0, StateMachine = 1, None = 2 };
// There is no value for nothing: a zeroed value is NextLevel, which is also the default of
// Item_Support::Type.
enum class ItemSupportType : int32_t { NextLevel = 0, Power = 1, Speed = 2, Immortal = 3 };
// A zeroed value is None. The JSON reading checks only that a number fits int32_t, so 11 would
// arrive as a value without a name, and code that indexes a list by it has to check the range.
enum class BuildingType : int32_t {
    None = 0,
    Stadium = 1,
    Eiffel = 2,
    Liberty = 3,
    BurjAlArab = 4,
    BurjKhalifa = 5,
    BigBen = 6,
    Kremlin = 7,
    Taipei = 8,
    Pisa = 9,
    StoneHenge = 10
};
enum class SkyType : int32_t { Day = 0, Night = 1 };
enum class BackMenuType : int32_t { None = 0, Upgrade = 1 };
enum class DinoType : int32_t { Normal = 0, Godzilla = 1, Dog = 2 };

}  // namespace GameEnum

// Content may name these values ("KillCitizen") as well as number them.
#define CHOMP_ENUM_NAMES(E, ...)                                                     \
    template <>                                                                      \
    struct engine::EnumNames<E> {                                                    \
        static constexpr bool defined = true;                                        \
        static const std::vector<std::pair<const char*, int>>& entries() {           \
            static const std::vector<std::pair<const char*, int>> e = {__VA_ARGS__}; \
            return e;                                                                \
        }                                                                            \
    };

// Each use specialises engine::EnumNames, so it has to stand at global scope, outside GameEnum,
// with the qualified enum name, and before code that looks the names up. The pairs contain commas,
// which is why the macro takes them as variadic arguments. The table itself is built at the first
// call of entries().
CHOMP_ENUM_NAMES(GameEnum::GameMode, {"Campaign", 0}, {"MultiPlayer", 1})
CHOMP_ENUM_NAMES(GameEnum::GameType, {"KillCitizen", 0}, {"KillRival", 1}, {"LevelUp", 2},
                 {"DestroyBuilding", 3}, {"FleeBomb", 4}, {"Bonus", 5}, {"HumanRevenge", 6})
CHOMP_ENUM_NAMES(GameEnum::EnemyAnimation, {"Idle", 0}, {"Run", 1})
CHOMP_ENUM_NAMES(GameEnum::DinoUnlockType, {"None", 0}, {"Meat", 1}, {"LevelUnlock", 2}, {"DailyReward", 3},
                 {"WatchAds", 4})
CHOMP_ENUM_NAMES(GameEnum::DinoUpgradeType, {"Power", 0}, {"Speed", 1})
CHOMP_ENUM_NAMES(GameEnum::RewardType, {"Meat", 0}, {"Dino", 1})
CHOMP_ENUM_NAMES(GameEnum::EnemyAnimatorType, {"BakedMesh", 0}, {"StateMachine", 1}, {"None", 2})
CHOMP_ENUM_NAMES(GameEnum::ItemSupportType, {"NextLevel", 0}, {"Power", 1}, {"Speed", 2}, {"Immortal", 3})
CHOMP_ENUM_NAMES(GameEnum::BuildingType, {"None", 0}, {"Stadium", 1}, {"Eiffel", 2}, {"Liberty", 3},
                 {"BurjAlArab", 4}, {"BurjKhalifa", 5}, {"BigBen", 6}, {"Kremlin", 7}, {"Taipei", 8},
                 {"Pisa", 9}, {"StoneHenge", 10})
CHOMP_ENUM_NAMES(GameEnum::SkyType, {"Day", 0}, {"Night", 1})
CHOMP_ENUM_NAMES(GameEnum::BackMenuType, {"None", 0}, {"Upgrade", 1})
CHOMP_ENUM_NAMES(GameEnum::DinoType, {"Normal", 0}, {"Godzilla", 1}, {"Dog", 2})
