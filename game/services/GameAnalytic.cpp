/*
 * Turns game moments into named analytics events. The operations build a name and at most one
 * parameter and pass through send, which looks up the service, runs the report and logs what it
 * throws. Events about a level go through campaignEvent, which drops them outside campaign mode.
 */
#include "services/GameAnalytic.h"

#include <exception>
#include <functional>

#include "data/GameSave.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsService.h"

namespace {

bool isCampaign() {
    return GameSave::GameMode == GameEnum::GameMode::Campaign;
}

std::string currentLevel() {
    return std::to_string(GameSave::GetCurrentLevel());
}

// Runs build-and-send on the engine's analytics service, if one is installed (tools and most tests
// run without). The game never sees a failure.
void send(const std::function<void(engine::AnalyticsService&)>& report) {
    try {
        // Without an engine or a service the report is never run, so nothing inside it, such as
        // reading the level, happens either.
        engine::Engine* engine = engine::Engine::currentOrNull();
        engine::AnalyticsService* service = engine ? engine->service<engine::AnalyticsService>() : nullptr;
        if (service) report(*service);
    } catch (const std::exception& e) {
        engine::logError("GameAnalytic: ", e.what());
    } catch (...) {
        engine::logError("GameAnalytic: unknown error");
    }
}

void event(std::string name) {
    // Capturing the parameter by reference works because send runs the lambda before it returns.
    send([&](engine::AnalyticsService& s) { s.logEvent(name); });
}

void event(std::string name, std::string parameter, std::string value) {
    send([&](engine::AnalyticsService& s) { s.logEvent(name, parameter, value); });
}

// Campaign-only events read the level when sending, inside the guard.
void campaignEvent(const char* name, const char* parameter) {
    if (!isCampaign()) return;
    send([&](engine::AnalyticsService& s) { s.logEvent(name, parameter, currentLevel()); });
}

}  // namespace

void GameAnalytic::PlayLevelFunnel() {
    // The level is part of the event name here: campaign level 7 sends "Play_7", while other modes
    // share "PlayIo".
    send([](engine::AnalyticsService& s) { s.logEvent(isCampaign() ? "Play_" + currentLevel() : "PlayIo"); });
}

void GameAnalytic::PlayLevel() {
    // Here the name stays "Play" and the level travels as the parameter: level 7 sends Level =
    // "7".
    campaignEvent("Play", "Level");
}

void GameAnalytic::Monster(int id) {
    event("Play_Monster", "Monster", std::to_string(id));
}

void GameAnalytic::PlayLevelWin() {
    campaignEvent("Level_Win_Campaign", "LevelWin");
}

void GameAnalytic::PlayLevelLose() {
    campaignEvent("Level_Lose_Campaign", "LevelLose");
}

void GameAnalytic::PlayInterLevel() {
    campaignEvent("Inter_Ads", "LevelInter");
}

void GameAnalytic::PlayInterLoadError(const std::string& error) {
    // The error text becomes the parameter value; InterLoadError, by contrast, sends its event in
    // every mode and without the text.
    if (isCampaign()) event("Load_Inter_Error", "LoadError", error);
}

void GameAnalytic::PlayInterShowError(const std::string& error) {
    if (isCampaign()) event("Show_Inter_Error", "ShowError", error);
}

void GameAnalytic::Reward(int type) {
    // The number is part of the event name, FreeMeat (5) giving "Reward_5", so renumbering
    // RewardType changes the names that are sent.
    event("Reward_" + std::to_string(type));
}

void GameAnalytic::SettingFps(int fps) {
    event("SettingFps_" + std::to_string(fps));
}

void GameAnalytic::InterClick() {
    event("i_inter_click");
}

void GameAnalytic::InterShowError() {
    event("i_inter_error");
}

void GameAnalytic::InterLoadError() {
    event("i_inter_load_error");
}

void GameAnalytic::InterAds() {
    event("i_inter");
}

void GameAnalytic::RewardAds() {
    event("i_reward");
}

void GameAnalytic::InterRewardAds() {
    event("i_inter_reward");
}
