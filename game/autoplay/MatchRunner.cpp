/*
 * Plays one match on a running engine and boils it down to a summary. The constructor prepares the
 * save and the scene and puts a watching component into that scene, which looks at the match state
 * and the popups in its late update and records the first outcome it meets. Run, or a caller's own
 * loop around Finished, goes on until that outcome, a setup error or a failed level shows up.
 * Meanwhile callbacks on the player's profile add up its deeds in the same Impl that Summary
 * reads. The watch exists only once the scene has loaded, so earlier problems travel through
 * setupError.
 */
#include "autoplay/MatchRunner.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <vector>

#include "autoplay/AutoPlayer.h"
#include "core/Constants.h"
#include "core/ScenePoolCheck.h"
#include "data/GameModels.h"
#include "data/GameSave.h"
#include "data/VumSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiSystem.h"
#include "match/GameManager.h"
#include "match/LevelManager.h"
#include "match/results/PopupLose.h"
#include "match/results/PopupWin.h"
#include "monsters/DinoController.h"
#include "monsters/DinoProfile.h"
#include "multiplayer/IoManager.h"
#include "multiplayer/PopupLoseIO.h"
#include "multiplayer/PopupWinIO.h"
#include "multiplayer/RankUI.h"
#include "multiplayer/RoomManager.h"
#include "scenes/SplashScene.h"

namespace {

// Also false when Find returns nothing or the popup has no PopupBase, so it can be polled from the
// first frame on.
template <class Popup>
bool popupOpen() {
    const Popup* popup = Popup::Find();
    const PopupBase* base = popup ? popup->PopupBase.get() : nullptr;
    return base && base->IsShow;
}

// Watches the match from inside the scene, so any frame loop (headless or windowed) stops with it.
// The match is over for the summary when its result popup opens: the win popup (after the
// mission-completed display) or the lose popup (after a declined or expired revive offer).
class MatchWatch : public engine::Component {
public:
    engine::Ref<GameManager> Manager;
    float TimeLimit = 600.0f;
    double StartTime = 0.0;
    // The limit counts unscaled seconds: a match left behind a slow-motion or pause popup still ends.
    double StartRealTime = 0.0;
    std::string Outcome;  // empty while the match runs
    double EndTime = 0.0;
    // Counts separate offers, not the frames they stay open.
    int Revives = 0;
    bool QuitAtEnd = true;
    bool MultiPlayer = false;
    // The bot reads the knock-out screen for a moment, then continues to the results.
    bool Autoplay = false;

    // The first outcome is final: after it only the delayed quit is handled. The order of the
    // tests settles a frame in which several hold, so a win popup that opens just as the limit
    // runs out still gives a win.
    void onLateUpdate() override {
        if (!Outcome.empty()) {
            // The window shows the result popup settled before it closes (and a screenshot catches it).
            if (QuitAtEnd && engine().time().unscaledTime() >= _quitAt) engine().quit();
            return;
        }
        GameManager* gm = Manager.get();
        const double now = engine().time().time();
        if (!gm) {
            finish("error", now);
            return;
        }
        if (gm->State() == MatchState::Failed) {
            finish("error", now);
        } else if (MultiPlayer) {
            watchMultiPlayer(now);
        } else if (popupOpen<PopupWin>()) {
            finish("win", now);
        } else if (popupOpen<PopupLose>()) {
            finish("lose", now);
        } else if (gm->State() == MatchState::Ended) {
            // Reached only while neither popup is open: a campaign match that has ended without
            // one counts as lost.
            finish("lose", now);
        } else if (engine().time().unscaledTime() - StartRealTime >= static_cast<double>(TimeLimit)) {
            finish("timeout", now);
        }
        // Counts on the frame the offer appears and not on those after it, so an offer standing
        // for 300 frames adds 1.
        if (gm->State() == MatchState::ReviveOffered && !_reviveSeen) ++Revives;
        _reviveSeen = gm->State() == MatchState::ReviveOffered;
    }

    // A multiplayer match is over at its results; the first place is its win.
    void watchMultiPlayer(double now) {
        if (popupOpen<PopupWinIO>()) {
            const DinoProfile* mine = DinoProfile::Mine();
            // RankIndex counts from 0, so 0 is the first place; a player with IsEndIo set has lost
            // whatever its rank.
            finish(mine && mine->RankIndex == 0 && !mine->IsEndIo() ? "win" : "lose", now);
            return;
        }
        if (popupOpen<PopupLoseIO>()) {
            const double real = engine().time().unscaledTime();
            // -1 means the knock-out screen has not been seen yet. The wait runs on the unscaled
            // clock, so slowed or stopped game time does not stretch it. Once it is over, the bot
            // presses continue in each frame that still finds the popup open. The time limit below
            // is not tested while this screen shows.
            if (_knockOutSince < 0.0) _knockOutSince = real;
            if (Autoplay && real - _knockOutSince >= kSettleSeconds) PopupLoseIO::Find()->OnClickContinue();
            return;
        }
        if (engine().time().unscaledTime() - StartRealTime >= static_cast<double>(TimeLimit))
            finish("timeout", now);
    }

    // EndTime is game time but _quitAt is on the unscaled clock: a popup met at unscaled 80.0 lets
    // the engine quit from 81.5. Outcomes without a popup have nothing to show and quit at once.
    // CallOff comes through here too, so the end is recorded the same way.
    void finish(const std::string& outcome, double now) {
        Outcome = outcome;
        EndTime = now;
        const bool popup = outcome == "win" || outcome == "lose";
        _quitAt = engine().time().unscaledTime() + (popup ? kSettleSeconds : 0.0);
        if (!popup && QuitAtEnd) engine().quit();
    }

private:
    static constexpr double kSettleSeconds = 1.5;
    bool _reviveSeen = false;
    double _quitAt = 0.0;
    double _knockOutSince = -1.0;
};

}  // namespace

// No content fields are registered: the runner fills the public members itself right after adding
// the component.
CHOMP_COMPONENT(MatchWatch, "MatchWatch") {}

// An error line stops at the reason, because Summary leaves the counts of a failed match at 0.
// Seconds keep one decimal, so 73.44 prints as 73.4.
std::string MatchSummary::Line() const {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(GameSeconds));
    if (MultiPlayerMap > 0) {
        std::string line = "multiplayer map " + std::to_string(MultiPlayerMap) + ": " + Outcome;
        if (Outcome == "error") return line + ": " + Error;
        return line + ", rank " + std::to_string(Rank) + " of " + std::to_string(RoomSize) + " after " +
               seconds + " s" + (Ending.empty() ? "" : " (" + Ending + ")") + ", kills " +
               std::to_string(RivalsKilled) + ", eaten " + std::to_string(Eaten) + ", monster level " +
               std::to_string(MonsterLevel) + ", meat " + std::to_string(Meat) + ", totals: played " +
               std::to_string(TotalPlay) + ", won " + std::to_string(TotalWin) + ", kills " +
               std::to_string(TotalKills);
    }
    std::string line = "level " + std::to_string(Level) + ": " + Outcome;
    if (Outcome == "error") return line + ": " + Error;
    return line + " after " + seconds + " s, eaten " + std::to_string(Eaten) + ", meat " +
           std::to_string(Meat) + ", monster level " + std::to_string(MonsterLevel) + ", buildings " +
           std::to_string(BuildingsDestroyed) + ", vehicles " + std::to_string(VehiclesDestroyed) +
           ", rivals killed " + std::to_string(RivalsKilled) + ", revive offers " +
           std::to_string(ReviveOffers);
}

namespace {

// How a multiplayer match ended for the summary, and its totals.
template <class Impl>
void summarizeMultiPlayer(const Impl& m, MatchSummary& s) {
    // A template because MatchRunner::Impl is private and defined further down: the type is
    // deduced at the call and never has to be named here.
    const DinoProfile* p = m.profile.get();
    // From 0-based to 1-based, so the leader gets 1; without a profile the rank stays 0.
    if (p) s.Rank = p->RankIndex + 1;
    if (const RoomManager* room = RoomManager::Find())
        s.RoomSize = static_cast<int>(room->DinoProfiles.size());
    // The first reason that fits is kept, so a player knocked out just as the clock reaches zero
    // is reported as knocked out.
    if (p && p->IsEndIo()) {
        const DinoProfile* killer = p->ProfileKiller.get();
        s.Ending = "knocked out by " + (killer ? killer->UserInfo.UserName : std::string("Atom Bomb"));
    } else if (const RankUI* rank = RankUI::Find(); rank && rank->TimeLeft() <= 0) {
        s.Ending = "time up";
    } else if (rank && s.RoomSize > 1 && rank->TotalKill() >= s.RoomSize - 1) {
        // In a room of ten this takes nine kills. A room of one is excluded, since its threshold
        // would be zero and met from the start.
        s.Ending = "every rival dead";
    } else if (p && p->IsDeath && s.Outcome != "running") {
        // Left out of a summary taken mid-match, when the outcome is not settled yet.
        s.Ending = "died";
    }
    const GameData& data = GameModels::GetGameData();
    s.TotalPlay = data.IoTotalPlay;
    s.TotalWin = data.IoTotalWin;
    s.TotalKills = data.IoTotalKill;
}

// Why the game scene could not be built: the driver's account of its level when it has one.
std::string buildError(const std::exception& e) {
    // A failed GameManager can name the fault in its level, which tells more than the exception;
    // otherwise the exception's text is used.
    if (const GameManager* gm = GameManager::Find(); gm && gm->State() == MatchState::Failed)
        return gm->LoadError();
    return std::string("the game scene failed to load: ") + e.what();
}

}  // namespace

// Stays at one heap address for the runner's whole life, which the profile callbacks rely on: they
// hold it as a raw pointer.
struct MatchRunner::Impl {
    Impl(engine::Engine& e, MatchOptions o) : engine(e), options(std::move(o)) {}
    engine::Engine& engine;
    MatchOptions options;
    engine::Ref<GameManager> manager;
    engine::Ref<MatchWatch> watch;
    engine::Ref<DinoProfile> profile;
    std::string setupError;
    int buildings = 0, vehicles = 0, rivals = 0;
    double startTime = 0.0;
    // Meat owned before the match; the summary gives the difference, so 1000 before and 1531 after
    // makes 531.
    int64_t meatBefore = 0;
    // Subscriptions to the player's profile, dropped with the runner.
    std::vector<std::function<void(DinoProfile&)>> unsubscribe;
};

void MatchRunner::SelectCampaignLevel(int level) {
    VumSave::Config();
    GameSave::GameMode = GameEnum::GameMode::Campaign;
    GameSave::SetCurrentLevel(level);
}

void MatchRunner::SelectMultiPlayerMap(int map) {
    VumSave::Config();
    GameSave::GameMode = GameEnum::GameMode::MultiPlayer;
    IoManager::MapId = map;
    // Nine others and the player make the room of ten.
    IoManager::Join(9);
}

void MatchRunner::EnterGameScene(engine::Engine& engine) {
    ScenePoolCheck::Check(Constants::GameScene);
    engine.loadScene(Constants::GameScene);
    // A fresh data directory gets the first-run defaults the splash scene would give it (the game
    // scene carries the sound manager that keeps the sound switches).
    SplashScene::ApplyDefaults();
}

MatchRunner::MatchRunner(engine::Engine& engine, MatchOptions options)
    : _impl(std::make_unique<Impl>(engine, std::move(options))) {
    Impl& m = *_impl;
    // A store that is already installed is kept, so a caller can bring its own.
    if (!engine::Prefs::store())
        engine::Prefs::install(
            std::make_shared<engine::KeyValueStore>(engine.config().dataDir + "/chompcity.db"));
    const bool multiPlayer = m.options.MultiPlayerMap > 0;
    if (multiPlayer)
        SelectMultiPlayerMap(m.options.MultiPlayerMap);
    else
        SelectCampaignLevel(m.options.Level);
    // Read after the save is loaded and before the match pays anything, so the difference is this
    // match's meat alone.
    m.meatBefore = GameModels::GetGameData().Meat;
    const std::string name = multiPlayer ? LevelManager::MultiPlayerName(m.options.MultiPlayerMap)
                                         : LevelManager::CampaignName(m.options.Level);
    // Tested before the scene is loaded, so a wrong level or map number gives a message with the
    // name and path. No watch exists yet; the error text alone makes Finished true.
    if (!engine.resources().exists(LevelManager::ResourcePath(name), ".json")) {
        m.setupError =
            "there is no level template '" + name + "' (" + LevelManager::ResourcePath(name) + ".json)";
        return;
    }
    try {
        EnterGameScene(engine);
    } catch (const std::exception& e) {
        // The exception ends here: the runner is still constructed, and the caller learns of the
        // error through Summary.
        m.setupError = buildError(e);
        return;
    }
    engine::Scene& scene = engine.scene();
    // Nothing draws a headless match: its UI is laid out only when something reads it.
    if (m.options.Headless) engine::ui::UiSystem::of(scene).setLayoutOnDemand(true);
    GameManager* gm = GameManager::Find();
    if (!gm) {
        m.setupError = "the game scene has no GameManager";
        return;
    }
    m.manager = gm;
    // Game time measures the reported length; the unscaled start noted below measures the time
    // limit.
    m.startTime = engine.time().time();
    MatchWatch& watch = scene.createObject("(match runner)").addComponent<MatchWatch>();
    watch.Manager = gm;
    watch.TimeLimit = m.options.TimeLimit;
    watch.StartTime = m.startTime;
    watch.StartRealTime = engine.time().unscaledTime();
    watch.QuitAtEnd = m.options.QuitAtEnd;
    watch.MultiPlayer = multiPlayer;
    watch.Autoplay = m.options.Autoplay;
    m.watch = &watch;
    // Needs no setupError: Finished and Summary test for the Failed state themselves and take the
    // text from LoadError.
    if (gm->State() == MatchState::Failed) return;
    DinoController* dino = gm->Dino.get();
    DinoProfile* profile = dino ? dino->DinoProfile.get() : nullptr;
    if (!profile) {
        m.setupError = "the player's monster was not made";
        return;
    }
    m.profile = profile;
    Impl* self = &m;
    // The summary counts the player's own deeds from the profile's events.
    auto t1 = profile->OnDestroyBuildingCallback.Add(
        [self](bool mine, GameEnum::BuildingType) { self->buildings += mine ? 1 : 0; });
    auto t2 = profile->OnDestroyVehicleCallback.Add([self](bool mine) { self->vehicles += mine ? 1 : 0; });
    // Of the player's own kills, those made by a bomb are left out.
    auto t3 = profile->OnKillRivalCallback.Add(
        [self](bool mine, bool byBomb) { self->rivals += (mine && !byBomb) ? 1 : 0; });
    // The handles are captured by value, as they are needed long after this constructor has
    // returned.
    m.unsubscribe.push_back([=](DinoProfile& p) {
        p.OnDestroyBuildingCallback.Remove(t1);
        p.OnDestroyVehicleCallback.Remove(t2);
        p.OnKillRivalCallback.Remove(t3);
    });
    // Comes last, when the controller and its profile are known to exist.
    if (m.options.Autoplay) dino->gameObject().addComponent<AutoPlayer>();
}

MatchRunner::~MatchRunner() {
    // Must happen before Impl is freed, or a later event would write through a dangling pointer.
    // If the profile is already gone, there is nothing to unsubscribe from.
    if (DinoProfile* p = _impl->profile.get())
        for (auto& drop : _impl->unsubscribe) drop(*p);
}

MatchSummary MatchRunner::Run() {
    engine::Engine& e = _impl->engine;
    const int limit = _impl->options.MaxFrames;
    for (int frame = 0; !Finished() && !e.quitRequested(); ++frame) {
        // Tested before the tick: a limit of 100 allows exactly 100 ticks, and 0 calls the match
        // off without one.
        if (limit >= 0 && frame >= limit) {
            CallOff();
            break;
        }
        try {
            // A fixed step, not measured time, so each frame advances the match equally however
            // fast the machine runs.
            e.tick(e.time().fixedDeltaTime());
        } catch (const engine::ContentError& error) {  // met by the scene's first frame
            // Setting the error makes Finished true and so ends the loop; exceptions of other
            // types leave Run.
            _impl->setupError = buildError(error);
        }
    }
    return Summary();
}

void MatchRunner::CallOff() {
    MatchWatch* w = _impl->watch.get();
    if (Finished() || !w) return;
    w->finish("timeout", _impl->engine.time().time());
}

bool MatchRunner::Finished() {
    if (!_impl->setupError.empty()) return true;
    if (const GameManager* gm = _impl->manager.get(); gm && gm->State() == MatchState::Failed) return true;
    MatchWatch* w = _impl->watch.get();
    // A watch that no longer exists counts as finished too, since no outcome could come from it
    // and the loop would never end.
    return !w || !w->Outcome.empty();
}

MatchSummary MatchRunner::Summary() const {
    const Impl& m = *_impl;
    MatchSummary s;
    s.Level = m.options.Level;
    s.MultiPlayerMap = m.options.MultiPlayerMap;
    const MatchWatch* w = m.watch.get();
    const GameManager* gm = m.manager.get();
    // Returns before the counts are read, so an error summary carries only the level, the map and
    // the reason.
    if (!m.setupError.empty() || (gm && gm->State() == MatchState::Failed)) {
        s.Outcome = "error";
        s.Error = !m.setupError.empty() ? m.setupError : gm->LoadError();
        return s;
    }
    // May be asked for at any moment: without an outcome it says "running" and measures up to the
    // present.
    s.Outcome = w && !w->Outcome.empty() ? w->Outcome : "running";
    const double end = w && !w->Outcome.empty() ? w->EndTime : m.engine.time().time();
    // Game seconds, unlike the limit: a match called off after 600 unscaled seconds reports fewer
    // if it was slowed or paused.
    s.GameSeconds = static_cast<float>(end - m.startTime);
    if (const DinoProfile* p = m.profile.get()) {
        s.Eaten = p->TotalEnemy;
        s.MonsterLevel = p->CurrentLevel;
    }
    s.BuildingsDestroyed = m.buildings;
    s.VehiclesDestroyed = m.vehicles;
    s.RivalsKilled = m.rivals;
    s.Meat = static_cast<int>(GameModels::GetGameData().Meat - m.meatBefore);
    if (w) s.ReviveOffers = w->Revives;
    // Comes after Outcome is set, because the ending depends on it.
    if (m.options.MultiPlayerMap > 0) summarizeMultiPlayer(m, s);
    return s;
}

int MatchRunner::RunAndPrint(engine::Engine& engine, const MatchOptions& options) {
    MatchSummary summary;
    {
        // The inner scope destroys the runner, and with it the profile subscriptions, before
        // anything is printed; the summary is a copy that outlives it.
        MatchRunner runner(engine, options);
        summary = runner.Run();
    }
    std::cout << summary.Line() << std::endl;
    if (summary.Outcome == "error")
        engine::logError("match: ", summary.Line());
    else
        engine::log("match: ", summary.Line());
    return summary.ExitCode();
}
