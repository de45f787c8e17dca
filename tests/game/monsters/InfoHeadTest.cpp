#include <gtest/gtest.h>

#include "MonsterFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "monsters/DinoInfoHead.h"
#include "monsters/DinoRivalLevelUp.h"

namespace {

class InfoHeadTest : public MonsterFixture {
protected:
    // A monster with the head label laid out as the templates do: the bar two levels below its group.
    DinoInfoHead& head(engine::GameObject& monster) {
        engine::GameObject& label = scene().createObject("InfoHead", &monster.transform());
        DinoInfoHead& h = label.addComponent<DinoInfoHead>();
        h.TxtName = &scene().createObject("TxtName", &label.transform()).addComponent<engine::ui::Text>();
        h.TxtLevel = &scene().createObject("TxtLevel", &label.transform()).addComponent<engine::ui::Text>();
        engine::GameObject& group = scene().createObject("BarGroup", &label.transform());
        engine::GameObject& back = scene().createObject("BarBack", &group.transform());
        h.Bar = &scene().createObject("Bar", &back.transform()).addComponent<engine::ui::Image>();
        return h;
    }
};

TEST_F(InfoHeadTest, ARivalShowsNameAndLevelButNoBar) {
    DinoProfile& rival = profile(3);
    DinoInfoHead& h = head(rival.gameObject());
    h.SetUserInfo(user(3, "敌人"));
    EXPECT_EQ(h.TxtName->text(), "敌人");
    EXPECT_EQ(h.TxtLevel->text(), "LV.1");
    EXPECT_FALSE(scene().find("Rival/InfoHead/BarGroup"));  // the whole bar group is hidden
    h.UpdateLevel(3);
    EXPECT_EQ(h.TxtLevel->text(), "等级.3");
}

TEST_F(InfoHeadTest, ThePlayersBarShowsTheProgressAndEmptiesOnLevelUp) {
    DinoProfile& mine = profile(0, 0, 4);
    DinoInfoHead& h = head(mine.gameObject());
    h.SetUserInfo(user(0, "Me"));
    EXPECT_TRUE(scene().find("Player/InfoHead/BarGroup"));
    EXPECT_FLOAT_EQ(h.Bar->fillAmount, 0.0f);
    mine.UpdateTotalEnemy(1);
    EXPECT_FLOAT_EQ(h.Bar->fillAmount, 0.25f);
    mine.UpdateTotalEnemy(2);
    EXPECT_FLOAT_EQ(h.Bar->fillAmount, 0.75f);
    mine.UpdateTotalEnemy(2);  // completes the level: the count event comes first, then the level
    EXPECT_FLOAT_EQ(h.Bar->fillAmount, 0.0f);
    EXPECT_EQ(mine.CurrentLevel, 2);
}

TEST_F(InfoHeadTest, RivalsEatOnATimerUntilTheyDie) {
    DinoProfile& rival = profile(1, 0, 100);
    DinoRivalLevelUp& eater = rival.gameObject().addComponent<DinoRivalLevelUp>();
    eater.TimeEats = {1.0f, 1.0f};
    eater.Meats = {1, 2};  // the upper bound is never drawn: exactly 1 per meal
    test.seconds(3.1f);
    EXPECT_EQ(rival.TotalEnemy, 3);
    rival.IsDeath = true;
    test.seconds(3.0f);
    EXPECT_EQ(rival.TotalEnemy, 3);
}

}  // namespace
