/*
 * Drives one match from loading to its ending. onCreate loads the level first, because spawning
 * the player's monster and the rivals reads it; onStart then spawns the crowd, sets everything
 * moving and starts the music, the mission display and the quests. Later Win, Lose, Revive, LoseIO
 * and WinIO move the match on, and beginEnding lets a single ending through. The steps share
 * CurrentLevel, Dino, RivalSpawnList and _state; a failed set-up leaves the state Failed, and
 * onStart then does nothing.
 */
#include "match/GameManager.h"

#include "match/results/QuestManager.h"

#include "audio/SoundManager.h"
#include "city/EnemyController.h"
#include "city/LevelSpawnEnemy.h"
#include "core/PoolUtils.h"
#include "core/PrefapUtils.h"
#include "data/DinoModels.h"
#include "data/GameSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "match/LevelManager.h"
#include "match/LevelValidator.h"
#include "match/hud/PanelLevelUpUI.h"
#include "match/missions/PanelModeUI.h"
#include "match/results/MissionCompletedUI.h"
#include "match/results/PopupLose.h"
#include "match/results/PopupRevive.h"
#include "monsters/CameraController.h"
#include "monsters/DinoController.h"
#include "monsters/DinoProfile.h"
#include "monsters/DinoRivalMovement.h"
#include "monsters/effects/DinoScreamUI.h"
#include "multiplayer/IoManager.h"
#include "multiplayer/PopupLoseIO.h"
#include "multiplayer/PopupWinIO.h"
#include "multiplayer/RankUI.h"
#include "multiplayer/RoomManager.h"
#include "multiplayer/VumExecute.h"
#include "play/PoolConstants.h"
#include "services/AdsShow.h"
#include "services/GameAnalytic.h"

CHOMP_COMPONENT(GameManager, "GameManager") {
    type.field("NumberRevive", &GameManager::NumberRevive)
        .field("DinoList", &GameManager::DinoList)
        .field("RivalList", &GameManager::RivalList);
}

namespace {

bool isMultiPlayer() {
    return GameSave::GameMode == GameEnum::GameMode::MultiPlayer;
}

// Makes the monster where it starts, facing no way in particular; its created hooks see that place.
DinoController* spawnMonster(const engine::TemplateRef& ref, engine::Transform* at, const std::string& file,
                             const std::string& what) {
    auto tmpl = engine::Engine::current().resources().loadTemplate(ref.path);
    if (!tmpl)
        throw engine::ContentError(file, "", "the " + what + " template '" + ref.path + "' does not exist");
    engine::Scene& scene = engine::Engine::current().scene();
    engine::GameObject* made = nullptr;
    {
        engine::Scene::ConstructionScope placing(scene);
        made = &tmpl->instantiate(scene);
        // Without a start point the monster is placed at the origin.
        made->transform().setPosition(at ? at->position() : glm::vec3(0.0f));
        made->transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    DinoController* dino = made->getComponent<DinoController>();
    if (!dino) {
        // Destroyed before the throw, so that no unusable monster is left behind.
        made->destroy();
        throw engine::ContentError(ref.path + ".json", "",
                                   "the " + what + " template has no DinoController on its root");
    }
    return dino;
}

// A monster without a profile is logged and left out of the room's profiles; the match goes on.
void registerProfile(DinoController& dino) {
    if (DinoProfile* profile = dino.DinoProfile.get())
        RoomManager::Instance().AddProfile(*profile);
    else
        engine::logError("GameManager: monster '", dino.gameObject().name(), "' has no DinoProfile");
}

// Called with false when a rival is spawned and with true in StartGame, so rivals wait for the
// match to begin. A rival without a DinoRivalMovement is left as it is.
void runRival(DinoController& rival, bool status) {
    if (auto* movement = rival.gameObject().getComponentInChildren<DinoRivalMovement>(true))
        movement->Run(status);
}

}  // namespace

// Loading, spawning and error messages all take the level's name from here, so the game mode and
// the map or level number must be set before onCreate runs.
std::string GameManager::LevelName() {
    return isMultiPlayer() ? LevelManager::MultiPlayerName(IoManager::MapId)
                           : LevelManager::CampaignName(GameSave::GetCurrentLevel());
}

void GameManager::onCreate() {
    MonoBase::onCreate();
    RivalSpawnList.clear();
    try {
        LoadMap();
        LoadPlayer(DinoModels::GetData().DinoEquipId);
        LoadRival();
    } catch (const engine::ContentError& e) {
        // Bad content is not played around: the scene load throws it on (the program reports it once).
        fail(e.what(), false);
        throw;
    } catch (const std::exception& e) {
        // Other failures are logged and go no further: the object stays, but in the Failed state.
        fail(std::string("the set-up failed: ") + e.what(), true);
        return;
    }
    // A stored rate of 0 or less leaves the engine's target as it is.
    if (int fps = GameSave::GetFps(); fps > 0) engine().time().setTargetFrameRate(fps);
    VumGame::VumExecute::IsOpenGame = false;
}

void GameManager::onStart() {
    if (_state == MatchState::Failed) return;
    // The crowd has to exist before StartGame tells it to move.
    LoadEnemy();
    StartGame();
    InitMisc();
    GameAnalytic::PlayLevelFunnel();
    GameAnalytic::PlayLevel();
    GameAnalytic::Monster(DinoModels::GetData().DinoEquipId);
    AdsShow::Instance().ResetInterspersed();
}

// Loads the level template, checks it in stages and keeps it in CurrentLevel for LoadPlayer and
// LoadRival. The checks made here throw a ContentError that names the level's file, and onCreate
// turns it into the Failed state.
void GameManager::LoadMap() {
    const std::string name = LevelName();
    const std::string path = LevelManager::ResourcePath(name);
    const std::string file = path + ".json";
    engine::GameObject* made = Tavrik::PrefapUtils::LoadTemplate(path, true, nullptr);
    if (!made)
        throw engine::ContentError(file, "", "there is no level template '" + name + "' in the content");
    LevelManager* level = made->getComponent<LevelManager>();
    if (!level) {
        made->destroy();
        throw engine::ContentError(file, "", "the level template has no LevelManager on its root");
    }
    try {
        // Checked before CurrentLevel is set and before Load runs; a template that fails is
        // destroyed and the error passed on unchanged.
        LevelValidator::Check(file, *made);
    } catch (...) {
        made->destroy();
        throw;
    }
    CurrentLevel = level;
    level->Load();

    // What the driver is about to spawn must be there (a bad level stops here, not in the middle).
    RoomManager& room = RoomManager::Instance();
    if (!room.GetMineInfo()) throw engine::ContentError(file, "", "the room of players is empty");
    const std::vector<UserInfo> rivals = room.GetRivalList();
    // The users the level must have a configuration for. With player 1 and rivals 4 and 7 the
    // campaign passes {1, 4, 7}; multiplayer passes just {1}, because LoadRival builds the rivals'
    // configurations itself.
    std::vector<int> ids{room.GetMineInfo()->UserId};
    if (!isMultiPlayer())
        for (const UserInfo& r : rivals) ids.push_back(r.UserId);
    level->Validate(file, ids, static_cast<int>(rivals.size()), static_cast<int>(RivalList.size()));
    // The crowd needs somewhere to stand and someone to be.
    LevelSpawnEnemy& spawner = LevelSpawnEnemy::Instance();
    if (spawner.SpawnPoints().empty())
        throw engine::ContentError(file, "/components/LevelSpawnEnemy/Content",
                                   "the level has no citizen spawn points");
    if (!rivals.empty() && RivalList.empty())
        throw engine::ContentError(file, "", "the level has rivals but GameManager.RivalList is empty");
}

void GameManager::LoadPlayer(int id) {
    // A repeated call replaces the monster instead of adding a second one.
    if (DinoController* old = Dino.get()) old->gameObject().destroy();
    LevelManager* level = CurrentLevel.get();
    const std::string file = LevelManager::ResourcePath(LevelName()) + ".json";
    if (!level) throw engine::ContentError(file, "", "no level is loaded");
    // The id is an index into DinoList: with 4 monsters, 0 to 3 pass, while -1 or 4 stops the
    // load.
    if (id < 0 || id >= static_cast<int>(DinoList.size()))
        throw engine::ContentError(file, "",
                                   "the equipped monster " + std::to_string(id) +
                                       " is not in GameManager.DinoList (" + std::to_string(DinoList.size()) +
                                       " monsters)");
    DinoController* dino =
        spawnMonster(DinoList[static_cast<size_t>(id)], level->DinoPosition.get(), file, "player monster");
    // Stored before Init, so code that asks for the player during Init already finds the new
    // monster.
    Dino = dino;
    const UserInfo* user = RoomManager::Instance().GetMineInfo();
    if (!user) throw engine::ContentError(file, "", "the room of players is empty");
    dino->Init(*user, level->GetDinoInfo(user->UserId));
    CameraController::Instance().SetTarget(dino->transform());
    registerProfile(*dino);
}

// Spawns one monster for each rival in the room. Multiplayer draws the template at random and
// fills in a configuration; the campaign takes both from the level. Either way the rival is
// initialised, held still, listed and registered in the room.
void GameManager::LoadRival() {
    LevelManager* level = CurrentLevel.get();
    const std::string file = LevelManager::ResourcePath(LevelName()) + ".json";
    if (!level) throw engine::ContentError(file, "", "no level is loaded");
    engine::Random& random = engine().random();
    const int templates = static_cast<int>(RivalList.size());
    for (const UserInfo& rival : RoomManager::Instance().GetRivalList()) {
        if (templates == 0) throw engine::ContentError(file, "", "GameManager.RivalList is empty");
        LevelDinoConfig config;
        int index = 0;
        if (isMultiPlayer()) {
            // Used as an index without a further check, so range must leave out its upper bound:
            // with 5 templates it may give 0 to 4.
            index = random.range(0, templates);
            // -1 means no fixed skin, the same mark that makes the campaign branch draw a template
            // at random.
            config.DinoSkinId = -1;
            config.UserId = rival.UserId;
            config.EnemyToNextLevel = IoManager::GetEnemyToNextLevel();
        } else {
            const LevelDinoConfig* found = level->GetDinoInfo(rival.UserId);
            if (!found)
                throw engine::ContentError(
                    file, "/components/LevelManager/DinoConfigList",
                    "no player configuration for rival user " + std::to_string(rival.UserId));
            config = *found;
            // With 5 templates, DinoSkinId 2 takes RivalList[2], -1 draws one at random, and 5
            // fails the range test that follows.
            index = config.DinoSkinId == -1 ? random.range(0, templates) : config.DinoSkinId;
            if (index < 0 || index >= templates)
                throw engine::ContentError(file, "/components/LevelManager/DinoConfigList",
                                           "rival user " + std::to_string(rival.UserId) + " has DinoSkinId " +
                                               std::to_string(config.DinoSkinId) +
                                               " outside GameManager.RivalList");
        }
        // Asked for once per rival; null means there is no start point for this one, and the load
        // stops.
        engine::Transform* at = level->GetRivalPosition();
        if (!at)
            throw engine::ContentError(
                file, "/components/LevelManager/RivalPositionContent",
                "too few rival start points for rival user " + std::to_string(rival.UserId));
        DinoController* made = spawnMonster(RivalList[static_cast<size_t>(index)], at, file, "rival monster");
        made->Init(rival, config);
        runRival(*made, false);
        // The list is how StartGame later sets the rival running and freezeRivals stops it.
        RivalSpawnList.emplace_back(made);
        registerProfile(*made);
    }
}

void GameManager::LoadEnemy() {
    LevelSpawnEnemy::Instance().StartSpawn();
}

void GameManager::StartGame() {
    LevelManager* level = CurrentLevel.get();
    // With no level, the music and the mission fall back to KillCitizen, and the mission's target
    // to 0.
    const GameEnum::GameType type = level ? level->GameType() : GameEnum::GameType::KillCitizen;
    PlayMatchMusic(type);
    LevelSpawnEnemy::Instance().StartMoveEnemy();
    for (auto& r : RivalSpawnList)
        if (DinoController* rival = r.get()) runRival(*rival, true);
    PanelLevelUpUI::Instance().Init();
    if (isMultiPlayer()) {
        RankUI::Instance().Show();
        // A new player in a room of ten gets a minute under the shield to grow before it can be eaten.
        if (DinoController* mine = Dino.get()) mine->ImmortalByTime(MultiPlayerStartShield);
    } else {
        PanelModeUI::Instance().Init(static_cast<int>(type), level ? level->MaxValue() : 0);
    }
    DinoScreamUI::Instance().Show();
    QuestManager::Instance().Init();
    if (isMultiPlayer()) QuestManager::Instance().MultiPlayerAmount += 1;
    // A mission already met at the start (a level-up to level 1) has won inside PanelModeUI.Init.
    if (_state == MatchState::Loading) setState(MatchState::Playing);
}

// Spawns one of each effect at a far-off point, so that their first spawn happens out of sight at
// the start of the match.
void GameManager::InitMisc() {
    const glm::vec3 far(5000.0f, 5000.0f, 5000.0f);
    const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
    for (const std::string* key : {&PoolConstants::AtomExplosion, &PoolConstants::BuildingExplosion,
                                   &PoolConstants::VehicleExplosion, &PoolConstants::EnemyBiteNoBlood})
        Tavrik::PoolUtils::Spawn(*key, far, none);
}

// Citizens are looked up in the scene at the moment of the call, so those spawned during the match
// are frozen too; rivals come from RivalSpawnList instead.
void GameManager::freezeCitizens() {
    for (EnemyController* citizen : scene().findObjectsOfType<EnemyController>()) citizen->Static();
}

void GameManager::freezeRivals() {
    // An entry that no longer gives a rival is skipped.
    for (auto& r : RivalSpawnList)
        if (DinoController* rival = r.get()) rival->Static();
}

// Asking also claims the ending: a caller that gets true must carry the ending through, as later
// callers get false.
bool GameManager::beginEnding() {
    // The first ending wins: a late win after a loss (or a loss after a win, when the revive offer
    // was still open) is ignored, so no second result popup opens and nothing is paid twice.
    if (_isEnded) return false;
    _isEnded = true;
    return true;
}

// Ends a won campaign match. The result screen opens at once, whereas the other endings open
// theirs from a delayed routine.
void GameManager::Win() {
    if (IsEndGame || !beginEnding()) return;
    // Won while the revive offer was open (the bonus timer ran out, the last rival fell with the
    // player): the offer closes without losing.
    if (PopupRevive* offer = PopupRevive::Find()) offer->Close();
    if (DinoController* dino = Dino.get()) dino->Static();
    freezeRivals();
    freezeCitizens();
    MissionCompletedUI::Instance().Show();
    if (LevelManager* level = CurrentLevel.get()) level->StopAllAction();
    engine().scheduler().killAll();
    if (Tavrik::SoundManager* sound = Tavrik::SoundManager::Instance()) sound->PlayVibration();
    setState(MatchState::Won);
}

// Ends a lost campaign match; PopupLose follows a second later.
void GameManager::Lose() {
    if (IsEndGame || !beginEnding()) return;
    IsEndGame = true;
    LevelManager* level = CurrentLevel.get();
    if (level) level->StopAllAction();
    freezeCitizens();
    if (level) level->StopAllAction();
    // Comes before startRoutine, so that the new routine with its wait is not among the work being
    // stopped.
    engine().scheduler().killAll();
    startRoutine(LoseRoutine());
    setState(MatchState::Lost);
}

// Answers the player's death: multiplayer is lost at once, while the campaign offers a revive if
// one is left and otherwise loses.
void GameManager::Revive() {
    // A death after the match has ended (the frozen monster cannot die, but a late report can come).
    if (_isEnded) return;
    if (isMultiPlayer()) {
        LoseIO();
        return;
    }
    LevelManager* level = CurrentLevel.get();
    // In a FleeBomb level that PanelModeUI reports as over, no offer is made even with revives
    // left.
    const bool fleeBombOver =
        level && level->GameType() == GameEnum::GameType::FleeBomb && PanelModeUI::Instance().IsFleeBombEnd();
    if (NumberRevive <= 0 || fleeBombOver) {
        Lose();
        return;
    }
    PopupRevive::Instance().Show();
    // With NumberRevive at 1, the first death opens the offer and leaves 0, so the next death goes
    // to Lose().
    NumberRevive -= 1;
    // An open offer is not an ending: _isEnded stays false, so Win or Lose can still follow from
    // here.
    setState(MatchState::ReviveOffered);
}

// Only a match still waiting on the offer goes back to Playing; one that was won or lost meanwhile
// keeps its result.
void GameManager::ResumeAfterRevive() {
    if (_state == MatchState::ReviveOffered) setState(MatchState::Playing);
}

DinoController* GameManager::Player() const {
    return Dino.get();
}

// Empty until LoadMap has set a level, so callers must test it before use.
std::optional<MatchHub::Mission> GameManager::CurrentMission() const {
    const LevelManager* level = CurrentLevel.get();
    if (!level) return std::nullopt;
    return Mission{level->GameType(), level->MaxValue()};
}

// Code that knows only MatchHub reaches the running match through these two lookups. Find suits
// callers that must cope with there being no match, since its result can be null.
MatchHub* MatchHub::Find() {
    return GameManager::Find();
}

MatchHub& MatchHub::Instance() {
    return GameManager::Instance();
}

// The multiplayer loss: unlike Lose it also freezes the rivals, waits two seconds before its popup
// and leaves the state Ended.
void GameManager::LoseIO() {
    if (IsEndGame || !beginEnding()) return;
    IsEndGame = true;
    LevelManager* level = CurrentLevel.get();
    if (level) level->StopAllAction();
    freezeCitizens();
    freezeRivals();
    if (level) level->StopAllAction();
    engine().scheduler().killAll();
    startRoutine(LoseIORoutine());
    setState(MatchState::Ended);
}

// The multiplayer win: player, citizens and rivals are frozen first, then pending work is stopped,
// and only then is the popup's routine started.
void GameManager::WinIO() {
    if (IsEndGame || !beginEnding()) return;
    if (DinoController* dino = Dino.get()) dino->Static();
    freezeCitizens();
    freezeRivals();
    if (LevelManager* level = CurrentLevel.get()) level->StopAllAction();
    engine().scheduler().killAll();
    startRoutine(WinIORoutine());
    setState(MatchState::Ended);
}

engine::Routine GameManager::LoseRoutine() {
    co_await engine::WaitSeconds{1.0f};
    PopupLose::Instance().Show();
}

engine::Routine GameManager::LoseIORoutine() {
    co_await engine::WaitSeconds{2.0f};
    PopupLoseIO::Instance().Show();
}

engine::Routine GameManager::WinIORoutine() {
    co_await engine::WaitSeconds{2.0f};
    PopupWinIO::Instance().Show();
}

void GameManager::setState(MatchState state) {
    _state = state;
}

// Keeps the reason in _loadError and marks the match Failed. onCreate passes false for log when it
// throws the error on, which would otherwise be reported twice, and true when the error stops
// there.
void GameManager::fail(const std::string& message, bool log) {
    _loadError = "level '" + LevelName() + "' cannot be played: " + message;
    if (log) engine::logError("GameManager: ", _loadError);
    setState(MatchState::Failed);
}
