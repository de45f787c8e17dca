#pragma once
// The match driver: one per game scene. When its object is created it loads the level,
// the player's monster and the rivals; when it first becomes active it fills the city with citizens
// and starts the match; the missions, the ranking and the player's monster end it through Win,
// Lose, Revive, WinIO and LoseIO. The match ends once: the first of Win, Lose, WinIO and LoseIO is the
// result and the later ones do nothing (a win closes an open revive offer; a death reported after
// the end offers nothing).
//
// Content: {"type": "GameManager", "NumberRevive": 1,
//           "DinoList": ["Monsters/Dino_0", ...], "RivalList": ["Monsters/Rival_0", ...]}
//
// Bad level data (no template, no configuration for a room player, too few rival start points, a
// skin id outside RivalList, no citizen spawn points or templates, a DinoList without the equipped
// monster) does not crash: the driver sets State() to Failed and LoadError() (naming the level and
// what is missing), starts nothing and throws the ContentError on, so the scene load fails and the
// program ends with that one error. The match runner reports it in its summary and exits with an
// error.
#include <functional>
#include <string>
#include <vector>

#include "core/GameEnum.h"
#include "core/SingletonGame.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "play/LevelDinoConfig.h"
#include "play/MatchHub.h"

class DinoController;
class LevelManager;

class GameManager : public Tavrik::SingletonGame<GameManager>, public MatchHub {
public:
    // The driver itself, not the hub's view of it.
    using Tavrik::SingletonGame<GameManager>::Find;
    using Tavrik::SingletonGame<GameManager>::Instance;
    // Seconds the player's monster is shielded at the start of a multiplayer match.
    static constexpr float MultiPlayerStartShield = 60.0f;
    int32_t NumberRevive = 1;
    // The player's monster templates, indexed by monster id (DinoData::DinoEquipId).
    std::vector<engine::TemplateRef> DinoList;
    // The templates from which rival monsters are made.
    std::vector<engine::TemplateRef> RivalList;
    // The player's monster (LoadPlayer).
    engine::Ref<DinoController> Dino;
    // The rival monsters, in the order made (LoadRival).
    std::vector<engine::Ref<DinoController>> RivalSpawnList;
    // The level loaded for this match (LoadMap).
    engine::Ref<LevelManager> CurrentLevel;
    // The match has been lost and is ending.
    bool IsEndGame = false;

    void onCreate() override;
    void onStart() override;

    void LoadMap();
    void LoadPlayer(int id);
    void LoadRival();
    void LoadEnemy();
    void StartGame();
    void Win() override;
    void Lose() override;
    void Revive() override;
    void WinIO() override;
    void LoseIO();

    // The level template name for the current mode: "Level_<current level>" or "Level_io_<MapId>".
    static std::string LevelName();

    MatchState State() const override { return _state; }
    DinoController* Player() const override;
    const std::vector<engine::Ref<DinoController>>& Rivals() const override { return RivalSpawnList; }
    std::optional<Mission> CurrentMission() const override;
    // An ending (win, loss, multiplayer result) has begun; the match ends exactly once.
    bool IsEnded() const { return _isEnded; }
    // The error that stopped the set-up (Failed), else empty.
    const std::string& LoadError() const { return _loadError; }
    // The revive popup's "revive" answer brings the match back to Playing.
    void ResumeAfterRevive() override;

private:
    void InitMisc();
    // True for the first ending only.
    bool beginEnding();
    void setState(MatchState state);
    void fail(const std::string& message, bool log);
    void freezeCitizens();
    void freezeRivals();
    engine::Routine LoseRoutine();
    engine::Routine LoseIORoutine();
    engine::Routine WinIORoutine();

    MatchState _state = MatchState::Loading;
    bool _isEnded = false;
    std::string _loadError;
};
