#pragma once
// A stage for the match's popups: a headless engine over a content folder that holds the real UI
// templates and pictures but no levels (a match driver made here starts nothing), a fresh store
// and save, recording analytics and attribution, a heads-up display the popups hide, and the
// player's monster. "MenuScene", "LoadingScene" and "GameScene" load as empty scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "StoreReset.h"
#include "TestEngine.h"
#include "data/GameSave.h"
#include "data/VumSave.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/RecordingAttribution.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTesting.h"
#include "match/hud/UiManager.h"
#include "monsters/DinoController.h"
#include "monsters/DinoProfile.h"

namespace results_test {

// Runs its action once, inside the next frame: a button that loads a scene does so at the end of
// the frame, as in play.
class FrameAction : public engine::Component {
public:
    std::function<void()> action;
    void onUpdate() override {
        if (!action) return;
        auto run = std::move(action);
        action = nullptr;
        run();
    }
};

class ResultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path real = CHOMP_CONTENT_DIR;
        for (const char* entry : {"Layers.json", "UI", "Sprites", "Sounds", "Services"}) {
            std::error_code ec;
            fs::create_directory_symlink(real / entry, content.path() / entry, ec);
        }
        GameSave::GameMode = GameEnum::GameMode::Campaign;
        GameSave::BackType = GameEnum::BackMenuType::None;
        t = std::make_unique<testing_support::TestEngine>(content.str());
        for (const char* name : {"MenuScene", "LoadingScene", "GameScene"})
            t->engine.registerScene(name, [](engine::Scene&) {});
        analytics = std::make_shared<engine::RecordingAnalytics>();
        attribution = std::make_shared<engine::RecordingAttribution>();
        t->engine.setService<engine::AnalyticsService>(analytics);
        t->engine.setService<engine::AttributionService>(attribution);

        engine::GameObject& display = scene().createObject("Hud");
        hud = &display;
        UiManager& ui = scene().createObject("UiManager").addComponent<UiManager>();
        ui.HideList.emplace_back(&display);
        engine::GameObject& monster = scene().createObject("Player");
        DinoProfile& mine = monster.addComponent<DinoProfile>();
        mine.IsMine = true;
        DinoController& controller = monster.addComponent<DinoController>();
        controller.DinoProfile = &mine;
        engine::GameObject& shield = scene().createObject("Immortal", &monster.transform());
        shield.setActive(false);
        controller.Immortal = &shield;
        profile = &mine;
        dino = &controller;
    }
    void TearDown() override {
        t.reset();
        GameSave::BackType = GameEnum::BackMenuType::None;
    }

    engine::Scene& scene() { return t->scene(); }
    // Instantiates a popup template of the content ("UI/PopupWin") and lets the scene start it.
    engine::GameObject& load(const std::string& path) {
        auto tmpl = t->engine.resources().loadTemplate(path);
        EXPECT_TRUE(tmpl) << path;
        engine::GameObject& made = tmpl->instantiate(scene());
        t->frames(1);
        return made;
    }
    engine::GameObject* find(const engine::GameObject& root, const std::string& path) {
        engine::Transform* at = root.transform().find(path);
        return at ? &at->gameObject() : nullptr;
    }
    bool shown(const engine::GameObject& root, const std::string& path) {
        engine::GameObject* o = find(root, path);
        EXPECT_TRUE(o) << path;
        return o && o->activeInHierarchy();
    }
    std::string text(const engine::GameObject& root, const std::string& path) {
        engine::GameObject* o = find(root, path);
        auto* label = o ? o->getComponent<engine::ui::Text>() : nullptr;
        EXPECT_TRUE(label) << path;
        return label ? label->text() : "";
    }
    // Presses the button inside a frame and lets the frame end (and a requested scene load).
    bool press(const std::string& button) {
        bool pressed = false;
        inFrame([&] { pressed = engine::ui::pressButton(scene(), button); });
        return pressed;
    }
    void inFrame(std::function<void()> action) {
        scene().createObject("FrameAction").addComponent<FrameAction>().action = std::move(action);
        t->frames(1);
    }
    bool hudShown() const { return hud->activeSelf(); }
    float timeScale() { return t->engine.time().timeScale(); }

    testing_support::TempDir content;
    testing_support::StoreReset store{VumSave::Unload};
    std::unique_ptr<testing_support::TestEngine> t;
    std::shared_ptr<engine::RecordingAnalytics> analytics;
    std::shared_ptr<engine::RecordingAttribution> attribution;
    engine::Ref<engine::GameObject> hud;
    engine::Ref<DinoProfile> profile;
    engine::Ref<DinoController> dino;
};

}  // namespace results_test
