#pragma once
// A headless game with the scripted ad service, recording analytics and attribution, and the
// "Services/Ads" template in the scene (optionally in another pacing mode).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StoreReset.h"
#include "TestEngine.h"
#include "data/GameSave.h"
#include "data/VumSave.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/RecordingAttribution.h"
#include "engine/services/ScriptedAdService.h"
#include "engine/store/KeyValueStore.h"
#include "services/AdsCapping.h"
#include "services/AdsManager.h"
#include "services/AdsShow.h"

namespace ads_test {

using engine::AdFormat;
using Fill = engine::ScriptedAdService::Fill;
using Outcome = engine::ScriptedAdService::Outcome;

class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameSave::GameMode = GameEnum::GameMode::Campaign;
        GameSave::SetCurrentLevel(7);
        t.engine.setService<engine::AnalyticsService>(analytics);
        t.engine.setService<engine::AttributionService>(attribution);
        attribution->isStarted = true;
        engine::AdService::install(t.engine, ads);
        // Interstitials are closed as soon as they are up, unless a test says otherwise.
        ads->interstitialOutcome = Outcome::Watched;
    }

    // The ads object as a scene holds it; overrides as in a scene file, e.g.
    // R"([{"type": "AdsShow", "Type": "Direct"}])". One frame delivers the initialisation.
    engine::GameObject& placeAds(const std::string& overrides = "[]") {
        engine::GameObject& placed = instantiateAds(t.scene(), overrides);
        t.frames(1);
        return placed;
    }
    static engine::GameObject& instantiateAds(engine::Scene& scene, const std::string& overrides) {
        const std::string json =
            R"({"name": "Ads", "template": "Services/Ads", "overrides": )" + overrides + "}";
        return engine::Template::parse("Test/AdsScene.json", json)->instantiate(scene);
    }
    // A scene load to a new scene with its own ads object (as every scene of the game has).
    void nextScene(const std::string& overrides = "[]") {
        const std::string name = "Scene" + std::to_string(++scenes);
        t.engine.registerScene(name, [overrides](engine::Scene& s) { instantiateAds(s, overrides); });
        t.engine.loadScene(name);
        t.frames(1);
    }

    AdsManager& manager() { return AdsManager::Instance(); }
    int inters() const { return ads->showCount(AdFormat::Interstitial); }
    int count(const std::string& event) const {
        int n = 0;
        for (const auto& e : analytics->events) n += e.name == event;
        return n;
    }
    std::vector<std::string> attributionNames() const {
        std::vector<std::string> out;
        for (const auto& e : attribution->events) out.push_back(e.name);
        return out;
    }

    testing_support::StoreReset store{VumSave::Unload};
    testing_support::TestEngine t;
    std::shared_ptr<engine::RecordingAnalytics> analytics = std::make_shared<engine::RecordingAnalytics>();
    std::shared_ptr<engine::RecordingAttribution> attribution =
        std::make_shared<engine::RecordingAttribution>();
    std::shared_ptr<engine::ScriptedAdService> ads = std::make_shared<engine::ScriptedAdService>();
    int scenes = 0;
};

}  // namespace ads_test
