#pragma once
// A small match scene for the mission suites: the shipped mission templates (mission panel, tooltip,
// mission-completed display) on a canvas, the intro tooltip, the player's and a rival's profiles,
// and a level whose mission the test sets. The driver has no level template to load here, so it
// stays idle (Failed) until a mission calls Win, which it still carries out.
#include <gtest/gtest.h>

#include <string>

#include "../MatchTestContent.h"
#include "TestEngine.h"
#include "core/GameEnum.h"
#include "data/GameSave.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "match/LevelManager.h"
#include "match/missions/LevelGameType.h"
#include "match/missions/PanelModeUI.h"
#include "match/missions/PopupMission.h"
#include "match/missions/TooltipMissionLeft.h"
#include "match/results/MissionCompletedUI.h"
#include "monsters/DinoProfile.h"
#include "ui/TooltipMessageUI.h"

namespace mission_test {

inline const char* kScene = R"({"name": "Scene", "children": [
  {"name": "GameManager", "components": [{"type": "GameManager"}]},
  {"name": "Level", "components": [{"type": "LevelManager", "LevelGameType": "@"},
                                   {"type": "LevelGameType", "GameType": "KillCitizen", "MaxValue": 20}]},
  {"name": "Player", "components": [{"type": "DinoProfile"}]},
  {"name": "Rival", "components": [{"type": "DinoProfile"}]},
  {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
    {"template": "UI/PanelMode"}, {"template": "UI/TooltipMissionLeft"}, {"template": "UI/MissionCompleted"},
    {"name": "Message", "components": [{"type": "TooltipMessageUI", "Panel": "@Message/Panel", "TxtMessage": "@Message/Panel"}],
     "children": [{"name": "Panel", "active": false, "components": [{"type": "Text"}]}]}]}]})";

class MissionTest : public match_test::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        engine::Log::setQuiet(true);  // the idle driver reports its missing level
        GameSave::SetCurrentLevel(3);
        t = std::make_unique<testing_support::TestEngine>(content.root());
        engine::Template::parse("Test/MissionScene", kScene)->instantiateAsScene(t->scene());
        player().IsMine = true;
        gm().CurrentLevel = t->scene().findObjectOfType<LevelManager>();
        t->frames(1);
    }
    void TearDown() override {
        t.reset();
        engine::Log::setQuiet(false);
        MatchTest::TearDown();
    }

    engine::GameObject& object(const std::string& path) {
        const std::string head = path.substr(0, path.find('/'));
        for (engine::GameObject* root : t->scene().roots()) {
            if (root->name() != head) continue;
            if (head == path) return *root;
            if (engine::Transform* at = root->transform().find(path.substr(head.size() + 1)))
                return at->gameObject();
        }
        ADD_FAILURE() << "no object " << path;
        return *t->scene().roots().front();
    }
    DinoProfile& player() { return *object("Player").getComponent<DinoProfile>(); }
    DinoProfile& rival() { return *object("Rival").getComponent<DinoProfile>(); }
    GameManager& gm() { return *object("GameManager").getComponent<GameManager>(); }
    bool won() { return gm().State() == MatchState::Won; }
    PanelModeUI& panel() { return PanelModeUI::Instance(); }

    // Sets the level's mission and starts it as the driver does; the mission popup that opens the
    // level is closed again, so the match runs at full speed.
    void start(GameEnum::GameType type, int maxValue) {
        LevelGameType& mission = *object("Level").getComponent<LevelGameType>();
        mission.GameType = type;
        mission.MaxValue = maxValue;
        panel().Init(static_cast<int>(type), maxValue);
        PopupMission::Instance().Hide();
        t->engine.time().setTimeScale(1.0f);
    }

    // The tooltip of what is left.
    engine::GameObject& tooltipPanel() { return *TooltipMissionLeft::Instance().Panel; }
    std::string tooltipText() { return TooltipMissionLeft::Instance().TxtMessage->text(); }

    match_test::MatchContent content;
    std::unique_ptr<testing_support::TestEngine> t;
};

}  // namespace mission_test
