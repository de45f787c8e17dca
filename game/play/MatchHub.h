#pragma once
// What the folders under the match driver share with it, without including it: the monsters in
// play, where the match stands, the level's mission and the endings they may ask for. The driver
// (GameManager) is the one implementation; Find and Instance are defined beside it and answer the
// current scene's driver as its own Find and Instance do.
#include <optional>
#include <vector>

#include "core/GameEnum.h"
#include "engine/core/Object.h"

class DinoController;

// Where the match stands.
enum class MatchState { Loading, Playing, ReviveOffered, Won, Lost, Ended, Failed };

class MatchHub {
public:
    // The level's mission: its kind and its target.
    struct Mission {
        GameEnum::GameType type;
        int maxValue;
    };

    // The current scene's driver, or none.
    static MatchHub* Find();
    // The current scene's driver, made when the scene has none.
    static MatchHub& Instance();

    // The music of a match: bonus and human-revenge levels have their own, every other level and
    // every multiplayer map the crowd's.
    static void PlayMatchMusic(GameEnum::GameType type);

    virtual ~MatchHub() = default;

    // The player's monster, or none.
    virtual DinoController* Player() const = 0;
    // The rival monsters, in the order made.
    virtual const std::vector<engine::Ref<DinoController>>& Rivals() const = 0;
    virtual MatchState State() const = 0;
    // The loaded level's mission; none before a level is loaded.
    virtual std::optional<Mission> CurrentMission() const = 0;

    virtual void Win() = 0;
    virtual void Lose() = 0;
    virtual void Revive() = 0;
    virtual void WinIO() = 0;
    // The revive popup's "revive" answer brings the match back to Playing.
    virtual void ResumeAfterRevive() = 0;
};
