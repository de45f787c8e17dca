// The win celebration: the panel's pop-in, the effects at its end, and the win popup 4.5 s after Show.
#include <gtest/gtest.h>

#include "../missions/MissionFixture.h"
#include "data/GameModels.h"
#include "engine/particles/ParticleSystem.h"
#include "match/results/PopupWin.h"
#include "monsters/DinoController.h"

namespace {

using GameType = GameEnum::GameType;
using mission_test::MissionTest;

// Times the celebration between a won mission and the win popup. Show activates the panel at scale
// 0 and fills in the mission sentence; the panel then pops in, the effects start around the
// monster, and at the end the panel hides and the win popup opens and pays. The tests step the
// clock to just before and just after these moments, so their steps add up and changing one shifts
// the later checks.
class MissionCompletedUITest : public MissionTest {
protected:
    MissionCompletedUI& ui() { return MissionCompletedUI::Instance(); }
    engine::GameObject& panelObject() { return *ui().Panel; }
    float scale() { return panelObject().transform().localScale().x; }
    bool winPopupOpened() { return t->scene().findObjectOfType<PopupWin>() != nullptr; }
    // The win popup pays the level's reward when it opens: nothing eaten, level 3 gives 700.
    int meat() { return GameModels::GetGameData().Meat; }
};

TEST_F(MissionCompletedUITest, PopsInAfterTwoSecondsAndOpensTheWinPopupAt4_5) {
    engine::GameObject& monster = object("Player");
    // Far from the origin, so effects left at their default place would fail the distance check
    // below.
    monster.transform().setPosition(glm::vec3(30.0f, 0.0f, -12.0f));
    gm().Dino = &monster.addComponent<DinoController>();
    ASSERT_FALSE(ui().EffectList.empty());
    ASSERT_FALSE(winPopupOpened());

    ui().Show();
    EXPECT_TRUE(panelObject().activeSelf());
    EXPECT_FLOAT_EQ(scale(), 0.0f);
    EXPECT_EQ(ui().TxtMission->text(), "杀 20 玩家.") << "the level's mission";
    t->seconds(1.95f);
    EXPECT_FLOAT_EQ(scale(), 0.0f) << "waits 2 s";
    // Now 2.2 s after Show: the panel is growing, and the effects must still wait for it to
    // finish.
    t->seconds(0.25f);
    EXPECT_GT(scale(), 0.0f);
    for (const auto& effect : ui().EffectList) EXPECT_FALSE(effect->gameObject().activeSelf());
    // 2.55 s after Show, by which time the pop-in has ended at exactly full size.
    t->seconds(0.35f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_FLOAT_EQ(panelObject().transform().localScale().z, 1.0f);
    for (const auto& effect : ui().EffectList) {
        EXPECT_TRUE(effect->gameObject().activeInHierarchy()) << effect->gameObject().name();
        EXPECT_TRUE(effect->isPlaying()) << effect->gameObject().name();
        const glm::vec3 at = effect->transform().position();
        // Only x and z are compared, so an effect may sit at any height within 8 units of the
        // monster on the ground plane.
        EXPECT_NEAR(glm::distance(glm::vec2(at.x, at.z), glm::vec2(30.0f, -12.0f)), 0.0f, 8.0f)
            << "around the monster";
    }

    t->seconds(1.8f);  // 4.35 s after Show
    EXPECT_TRUE(panelObject().activeSelf());
    EXPECT_FALSE(winPopupOpened());
    EXPECT_EQ(meat(), 0);
    // This reaches 4.6 s, just past the 4.5 s at which the panel gives way to the popup.
    t->seconds(0.25f);
    EXPECT_FALSE(panelObject().activeSelf());
    EXPECT_TRUE(winPopupOpened());
    EXPECT_EQ(meat(), 700);
}

TEST_F(MissionCompletedUITest, ASecondWinReportDoesNotStartAgain) {
    ui().Show();
    t->seconds(3.0f);
    // A restart here would set the scale back to 0 and move the popup from 4.5 s to 7.5 s after
    // the first Show.
    ui().Show();
    EXPECT_FLOAT_EQ(scale(), 1.0f) << "the panel is not popped in again";
    t->seconds(1.6f);
    EXPECT_FALSE(panelObject().activeSelf());
    EXPECT_TRUE(winPopupOpened());
    // Runs on to 9.6 s, past the 7.5 s at which a second sequence would have paid again.
    t->seconds(5.0f);
    EXPECT_EQ(meat(), 700) << "paid once";
}

TEST_F(MissionCompletedUITest, TheMissionSentenceOfEachType) {
    // Bonus and HumanRevenge are given a target of 30 as well, but their sentences must leave it
    // out.
    const std::vector<std::tuple<GameType, int, std::string>> cases = {
        {GameType::KillCitizen, 20, "杀 20 玩家."},        {GameType::KillRival, 3, "杀 3 敌人."},
        {GameType::LevelUp, 5, "将怪物升级到等级 5"},      {GameType::DestroyBuilding, 8, "Destroy 8 建筑"},
        {GameType::FleeBomb, 4, "Run away from 4 rocket"}, {GameType::Bonus, 30, "奖励"},
        {GameType::HumanRevenge, 30, "Human Revenge"},
    };
    for (const auto& [type, target, text] : cases)
        EXPECT_EQ(MissionCompletedUI::MissionText(type, target), text);
}

}  // namespace
