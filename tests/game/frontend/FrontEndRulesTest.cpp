// The front end's small rules as tables: how the lab writes its numbers, how a quest title shows its
// target, and which level entries the cheat panel accepts.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/QuestModels.h"
#include "frontend/ButtonUpgradeUI.h"
#include "frontend/PopupHack.h"
#include "frontend/QuestSlot.h"

namespace {

// 3.2f is not exactly 3.2: widened to double it is about 3.2000000477. The text must be the
// shortest one that still stands for the same float, with no trailing zeros.
TEST(FrontEndRulesTest, UpgradeValuesAreWrittenInTheirShortestInvariantForm) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case c :
         {Case{100, "100"}, Case{3.2f, "3.2"}, Case{4.5f, "4.5"}, Case{1500, "1500"}, Case{3, "3"}})
        EXPECT_EQ(ButtonUpgradeUI::FormatNumber(c.value), c.text) << c.value;
}

TEST(FrontEndRulesTest, AQuestTitleShowsTheTargetOfItsTier) {
    struct Case {
        int quest, tier;
        const char* title;
    };
    // Tiers count from 0 and pick the target put into the title: quest 4 gives 1 at tier 0 and 5
    // at tier 1.
    const Case cases[] = {{0, 0, "杀 100 玩家"},
                          {1, 3, "摧毁 300 个建筑"},
                          {4, 0, "Play Multiplayer mode in 1 time"},
                          {4, 1, "Play Multiplayer mode in 5 time"},
                          {14, 9, "Destroy 10 stonehenge"}};
    for (const Case& c : cases) {
        QuestConfig config = *QuestModels::GetQuestConfig(c.quest);
        EXPECT_EQ(QuestSlot::TitleFor(config, c.tier), c.title);
    }
    // The config is copied before its title is changed, so the shared quest table keeps its own
    // text. Tier 2 of quest 0 has the target 500.
    QuestConfig twice = *QuestModels::GetQuestConfig(0);
    twice.Title = "[d] of [d]";
    EXPECT_EQ(QuestSlot::TitleFor(twice, 2), "500 of 500") << "every placeholder";
}

TEST(FrontEndRulesTest, TheCheatPanelTakesOnlyAWholeCampaignLevel) {
    struct Case {
        const char* text;
        std::optional<int> level;
    };
    // Levels 1 to 70 are accepted, and spaces around the number are ignored. The last text does
    // not fit a 32-bit int, so it must be refused rather than wrapped into some accepted value.
    const Case cases[] = {{"12", 12},
                          {" 70 ", 70},
                          {"1", 1},
                          {"0", std::nullopt},
                          {"71", std::nullopt},
                          {"-3", std::nullopt},
                          {"12a", std::nullopt},
                          {"", std::nullopt},
                          {"3.5", std::nullopt},
                          {"99999999999", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(PopupHack::ParseLevel(c.text), c.level) << "'" << c.text << "'";
}

}  // namespace
