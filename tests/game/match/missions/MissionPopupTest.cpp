// The mission popup: the match at time scale 0.05 behind it, with each mission's sentence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../results/ResultsStage.h"
#include "data/DinoModels.h"
#include "data/GameModels.h"
#include "match/missions/PopupMission.h"

namespace {

// Checks the mission popup from two sides: what it shows for a mission type and target, and how it
// slows the match while it is open. The first test shows and hides one loaded popup for a table of
// missions, comparing its texts and the names of the active children under its lists. The second
// opens it once and leaves through its button. Both set the current level before loading and keep
// the loaded root in popup, which shownIn dereferences, so the load must come before the checks.
class MissionPopupTest : public results_test::ResultsTest {
protected:
    std::vector<std::string> shownIn(const std::string& list) {
        std::vector<std::string> up;
        for (engine::Transform* child : find(*popup, "Panel/" + list)->transform().children())
            if (child->gameObject().activeSelf()) up.push_back(child->gameObject().name());
        return up;
    }
    engine::GameObject* popup = nullptr;
};

struct MissionCase {
    int type;
    int target;
    const char* sentence;
    const char* picture;
    std::vector<std::string> monsters;
};

TEST_F(MissionPopupTest, EachMissionHasItsSentenceAndPicture) {
    GameSave::SetCurrentLevel(4);
    // Both monsters are owned, yet the LevelUp row expects only Monster_6, the equipped one.
    DinoModels::Buy(0);
    DinoModels::Buy(6);  // equips it
    popup = &load("UI/PopupMission");
    const std::vector<MissionCase> cases = {
        {0, 30, "杀 30 玩家.", "KillCitizen", {}},
        {1, 2, "杀 2 敌人.", "KillRival", {}},
        {2, 5, "将怪物升级到等级 5", "LevelUp", {"Monster_6"}},
        {3, 12, "Destroy 12 建筑", "DestroyBuilding", {}},
        {4, 3, "Run away from 3 rocket", "FleeBomb", {}},
    };
    for (const MissionCase& c : cases) {
        SCOPED_TRACE(c.picture);
        PopupMission::Instance().Show(c.type, c.target);
        EXPECT_EQ(text(*popup, "Panel/Title"), "关卡 4 任务");
        EXPECT_EQ(text(*popup, "Panel/Mission"), c.sentence);
        EXPECT_EQ(shownIn("Missions"), std::vector<std::string>{c.picture});
        EXPECT_EQ(shownIn("Monsters"), c.monsters);
        PopupMission::Instance().Hide();
    }
}

TEST_F(MissionPopupTest, TheMatchRunsSlowlyBehindItUntilItsButton) {
    GameSave::SetCurrentLevel(1);
    popup = &load("UI/PopupMission");
    PopupMission::Instance().Show(0, 20);
    EXPECT_FLOAT_EQ(timeScale(), 0.05f);
    EXPECT_FALSE(hudShown());
    EXPECT_TRUE(shown(*popup, "Panel"));
    // At scale 0.05 this half second moves game time by only 0.025 s, so an opening that waited on
    // game time would leave the button unready.
    t->seconds(0.5f);
    ASSERT_TRUE(press("ButtonPlay")) << "the popup opens while the match is slowed";
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(hudShown());
    EXPECT_FALSE(shown(*popup, "Panel"));
    EXPECT_FALSE(shown(*popup, "Fade"));
}

}  // namespace
