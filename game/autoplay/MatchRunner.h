#pragma once
// Runs one match from the command line (the executable's --level N, --multiplayer and --autoplay): sets up
// the store and the save, GameSave::GameMode Campaign and the current level, loads "GameScene",
// optionally puts the autoplay bot on the player's monster, runs until the win or the lose popup
// opens (a revive offer is part of the match: the bot lets it run out) or the time limit passes, and
// prints one summary line (meat: what the result popup paid):
//   level 1: win after 73.4 s, eaten 31, meat 531, monster level 4, buildings 2, vehicles 1, rivals killed 0,
//   revive offers 0
//   multiplayer map 1: win, rank 1 of 10 after 182.0 s (time up), kills 0, eaten 131, monster level 7,
//   meat 131, totals: played 1, won 1, kills 131
// A multiplayer match ends at its results popup (the bot continues past the knock-out screen).
//   level 7: error: level 'Level_7' cannot be played: Levels/Level_7.json: ...: too few rival
//   start points: 1 for 3 rivals
//
// Headless:  return MatchRunner::RunAndPrint(engine, options);   (exit code 0, or 1 for an error)
// Windowed:  MatchRunner runner(engine, options); WindowedLoop(engine, window, run).run();
//            std::cout << runner.Summary().Line();
// The runner watches the match from an object in the game scene and asks the engine to quit when the
// match ends, so any frame loop stops with it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

struct MatchOptions {
    int Level = 1;
    // A multiplayer match on this map (1 or 2) instead of the campaign level; 0: the campaign.
    int MultiPlayerMap = 0;
    bool Autoplay = false;
    // Unscaled seconds of the match clock before the match is called off ("timeout").
    float TimeLimit = 600.0f;
    // Headless: frames (fixed steps) before the match is called off; -1: no limit.
    int MaxFrames = -1;
    // Headless: fixed steps as fast as possible. Windowed runs pass their own frame loop instead.
    bool Headless = true;
    // Ask the engine to quit once the match is over (the executable); tests that play on through
    // the result popup keep it running.
    bool QuitAtEnd = true;
};

struct MatchSummary {
    int Level = 0;
    // "win", "lose", "timeout" or "error".
    std::string Outcome;
    float GameSeconds = 0.0f;
    int Eaten = 0;
    int MonsterLevel = 0;
    int BuildingsDestroyed = 0;
    int VehiclesDestroyed = 0;
    int RivalsKilled = 0;
    int Meat = 0;
    int ReviveOffers = 0;
    // For "error": what went wrong (the level and what is missing).
    std::string Error;
    // A multiplayer match ("win" is the first place): the map, the player's rank (1 = first) in a
    // room of RoomSize, how it ended, and the multiplayer totals after it.
    int MultiPlayerMap = 0;
    int Rank = 0;
    int RoomSize = 0;
    std::string Ending;
    int TotalPlay = 0;
    int TotalWin = 0;
    int TotalKills = 0;

    std::string Line() const;
    // 0 for a match that ended (win, lose, timeout), 1 for an error.
    int ExitCode() const { return Outcome == "error" ? 1 : 0; }
};

class MatchRunner {
public:
    // Prepares the match on an engine that is already running (store service set, content found):
    // the save, the mode, the level, then loads "GameScene". The summary counts from here.
    explicit MatchRunner(engine::Engine& engine, MatchOptions options);
    ~MatchRunner();

    // Headless: ticks at the fixed step until the match ends or the limit; returns the summary.
    MatchSummary Run();
    // Windowed: call once per frame of the caller's loop (after engine.tick); true when done.
    bool Finished();
    MatchSummary Summary() const;
    // The frames ran out before the match ended: it is called off as "timeout" (nothing if it ended).
    void CallOff();

    // A campaign match at this level: the save loaded, the mode and the current level set.
    static void SelectCampaignLevel(int level);
    // A multiplayer match on this map: the save loaded, the mode and the map set, a room of ten
    // drawn as the lobby draws it.
    static void SelectMultiPlayerMap(int map);
    // Loads the game scene for it (and the first-run defaults a fresh data directory lacks).
    static void EnterGameScene(engine::Engine& engine);

    // Everything in one call, for the executable: prints Summary().Line() to stdout.
    static int RunAndPrint(engine::Engine& engine, const MatchOptions& options);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};
