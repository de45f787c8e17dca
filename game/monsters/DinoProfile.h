#pragma once
// A monster's match profile and event hub: who plays it, which roster monster it is, what it has
// eaten, its level, whether it is dead and why. Missions, quests, the display, the camera and the
// monster's own parts subscribe to its events; they run synchronously in subscription order.
//
// Growth: every meal adds to the eaten count and to the progress toward the next level; when the
// progress reaches the level's step the monster gains one level and the progress restarts at 0
// (the surplus is dropped, at most one level per meal).
//
// Content: {"type": "DinoProfile"}
#include <optional>

#include "core/DinoCallback.h"
#include "core/GameEnum.h"
#include "core/MonoBase.h"
#include "data/DinoConfig.h"
#include "data/DinoOwner.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "play/LevelDinoConfig.h"
#include "play/UserInfo.h"

class DinoProfile : public Tavrik::MonoBase {
public:
    ::UserInfo UserInfo{};
    ::LevelDinoConfig LevelDinoConfig{};
    // The roster row (the roster table never changes, so the pointer stays good); none before SetUserInfo.
    const ::DinoConfig* DinoConfig = nullptr;
    // The player's upgrade steps of this monster, copied at SetUserInfo; set for the local player only.
    std::optional<::DinoOwner> DinoOwner;
    int TotalEnemy = 0;
    // Points for street furniture broken in this match (the "+N" over a prop): a score of its own,
    // raising no event, so it counts for no mission, growth, meat or ranking.
    int StreetScore = 0;
    int CurrentLevel = 1;
    bool IsMine = false;
    bool IsDeath = false;
    int RankIndex = 0;
    engine::SpritePtr Flag;
    engine::Ref<DinoProfile> ProfileKiller;
    bool IsDeathByBomb = false;
    bool IsDeathByDrill = false;
    engine::Ref<engine::Transform> Crown;

    DinoCallback<> FleeBombCallback;
    DinoCallback<bool> OnDeathCallback;                                     // isMine
    DinoCallback<bool, bool> OnKillRivalCallback;                           // isMine, byBomb
    DinoCallback<bool, GameEnum::BuildingType> OnDestroyBuildingCallback;   // isMine, type
    DinoCallback<bool> OnDestroyVehicleCallback;                            // isMine
    DinoCallback<int> OnLevelCallback;                                      // new level
    DinoCallback<bool, int> OnKillEnemyCallback;                            // isMine, count added
    DinoCallback<int, int, const ::LevelDinoConfig&> OnTotalEnemyCallback;  // total, toNext, config

    // Killed by another monster or by the atom bomb (the drill does not count).
    bool IsEndIo() const { return static_cast<bool>(ProfileKiller) || IsDeathByBomb; }
    int EnemyToNextLevelProgress() const { return _enemyToNextLevel; }

    void SetUserInfo(const ::UserInfo& userInfo, const ::LevelDinoConfig& c, int dinoId);
    // Counts total citizens as eaten (bite, bonus item, kill reward, simulated meal).
    void UpdateTotalEnemy(int total);
    // Adds a broken prop's points to StreetScore (nothing below 1 counts).
    void AddStreetScore(int score);
    // Raises the level by level steps at once; the progress counter is kept.
    void NextLevel(int level);
    void ShowCrown(bool status);
    // Base power and speed: this monster's own track at the local player's upgrade step.
    float GetPower() const;
    float GetSpeed() const;

    // The local player's profile in the loaded scene (the monster the match driver made for user 0),
    // or none before it is made.
    static DinoProfile* Mine();

private:
    // The local player's upgrade steps; step 0 when there is no player yet.
    ::DinoOwner playerSteps() const;
    int _enemyToNextLevel = 0;
};
