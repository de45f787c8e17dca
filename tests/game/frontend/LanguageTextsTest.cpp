// The texts that fill in numbers, per language: the default table keeps the game's texts as they
// were, English and 中文 read in one language with their own plurals.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ContentCopy.h"
#include "StoreReset.h"
#include "core/GameEnum.h"
#include "core/GameLanguage.h"
#include "data/QuestModels.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Strings.h"
#include "frontend/QuestSlot.h"
#include "match/missions/PopupMission.h"
#include "match/missions/TooltipMissionLeft.h"
#include "match/results/MissionCompletedUI.h"

namespace {

using GameEnum::GameType;

// Replaces the table that Strings::text reads for the whole process. ASSERT_TRUE needs a void
// function and leaves only this helper, so the caller goes on after a failed load.
void useLanguage(const std::string& code) {
    std::string error;
    ASSERT_TRUE(engine::Strings::load(CHOMP_CONTENT_DIR "/Strings", code, error)) << error;
}

// MissionText takes the mission type as a plain int, hence the cast; Message below takes the enum
// itself.
std::string mission(GameType type, int n) {
    return PopupMission::MissionText(static_cast<int>(type), n);
}
std::string left(GameType type, int n) {
    return TooltipMissionLeft::Message(type, n);
}
// The id must be one the quest table holds, because the config is dereferenced at once. The tier
// picks the target: quest 0 at tier 0 gives 100, quest 14 at tier 9 gives 10.
std::string quest(int id, int tier) {
    return QuestSlot::TitleFor(*QuestModels::GetQuestConfig(id), tier);
}
// Goes straight to the table for texts whose screens are not called here. The argument names must
// match the placeholders, such as level for {level}.
std::string key(const char* k, engine::TextArgs args) {
    return engine::Strings::text(k, args);
}

class LanguageTextsTest : public testing::Test {
protected:
    // The language chosen by one test would otherwise stay loaded for the next, as the table is
    // not owned by the fixture.
    void TearDown() override { useLanguage("default"); }
};

TEST_F(LanguageTextsTest, EveryLanguageFillsItsNumbersInItsOwnWords) {
    // Each text is a function, not a string, because it has to be built after the language of the
    // current pass is loaded. A string made here would keep the wording of whatever language was
    // loaded at this point.
    struct Case {
        std::function<std::string()> text;
        const char *byDefault, *english, *chinese;
    };
    // Counts of 1 stand beside larger ones to test the plural: English changes from 1 citizen to
    // 22 citizens, while the default table keeps one wording for both.
    const Case cases[] = {
        {[] { return mission(GameType::KillCitizen, 22); }, "杀 22 玩家.", "Eat 22 citizens",
         "吃掉 22 个市民"},
        {[] { return mission(GameType::KillCitizen, 1); }, "杀 1 玩家.", "Eat 1 citizen", "吃掉 1 个市民"},
        {[] { return mission(GameType::KillRival, 3); }, "杀 3 敌人.", "Defeat 3 rivals", "击败 3 个敌人"},
        {[] { return mission(GameType::LevelUp, 4); }, "将怪物升级到等级 4", "Grow your monster to level 4",
         "将怪物升级到等级 4"},
        {[] { return mission(GameType::DestroyBuilding, 30); }, "Destroy 30 建筑", "Destroy 30 buildings",
         "摧毁 30 个建筑"},
        {[] { return mission(GameType::FleeBomb, 5); }, "Run away from 5 rocket", "Run away from 5 rockets",
         "躲开 5 枚火箭"},
        {[] { return MissionCompletedUI::MissionText(GameType::Bonus, 0); }, "奖励", "BONUS", "奖励"},
        {[] { return left(GameType::KillCitizen, 1); }, "1 个剩余", "1 citizen left", "剩余 1 个"},
        {[] { return left(GameType::FleeBomb, 2); }, "2 rocket left", "2 rockets left", "剩余 2 枚火箭"},
        {[] { return left(GameType::DestroyBuilding, 7); }, "7 个建筑剩余", "7 buildings left",
         "剩余 7 个建筑"},
        {[] { return quest(0, 0); }, "杀 100 玩家", "Eat 100 citizens", "吃掉 100 个市民"},
        {[] { return quest(3, 0); }, "Destroy 50 Vehicle", "Destroy 50 vehicles", "摧毁 50 辆车"},
        {[] { return quest(4, 0); }, "Play Multiplayer mode in 1 time", "Play 1 multiplayer match",
         "玩 1 场多人模式"},
        {[] { return quest(14, 9); }, "Destroy 10 stonehenge", "Destroy Stonehenge 10 times",
         "摧毁巨石阵 10 次"},
        {[] {
             return key("mission.title", {{"level", 1}});
         },
         "关卡 1 任务", "LEVEL 1 MISSION", "关卡 1 任务"},
        {[] {
             return key("win.title", {{"level", 2}});
         },
         "关卡 2 完成", "LEVEL 2 COMPLETE", "关卡 2 完成"},
        {[] {
             return key("lose.title", {{"level", 3}});
         },
         "关卡 3 击败", "LEVEL 3 FAILED", "关卡 3 失败"},
        {[] { return key("results.lose_io", {}); }, "你输了", "YOU LOSE", "你输了"},
        {[] {
             return key("head.level", {{"n", 2}});
         },
         "等级.2", "LV.2", "等级.2"},
        {[] {
             return key("lab.login_streak", {{"n", 1}});
         },
         "连续登录 1 天", "Log in 1 day in a row", "连续登录 1 天"},
        {[] {
             return key("lab.login_streak", {{"n", 2}});
         },
         "连续登录 2 天", "Log in 2 days in a row", "连续登录 2 天"},
        {[] {
             return key("deploy.multiplayer_lock", {{"n", 10}});
         },
         "解锁于关卡 10", "Unlocks after level 10", "解锁于关卡 10"},
        {[] {
             return key("rank.kills", {{"n", 4}});
         },
         "杀 4", "KILLS 4", "击杀 4"},
        {[] {
             return key("daily.day", {{"n", 3}});
         },
         "天数 3", "Day 3", "第 3 天"},
    };
    // Each language code is paired with its column of expected texts. The whole list is run again
    // per language, so one load serves all the cases of a pass.
    for (const auto& [code, column] : {std::pair{"default", 0}, std::pair{"en", 1}, std::pair{"zh", 2}}) {
        useLanguage(code);
        for (const Case& c : cases) {
            const char* expected = column == 0 ? c.byDefault : column == 1 ? c.english : c.chinese;
            EXPECT_EQ(c.text(), expected) << code;
        }
    }
}

}  // namespace

// A broken table of the chosen language is one error line and the game reads the default table;
// the choice stays for a mended table at the next start. Without the default table the start stops.
TEST_F(LanguageTextsTest, ABrokenTableAtTheStartFallsBackToTheDefaultOne) {
    testing_support::StoreReset store;
    testing_support::ContentCopy content;
    content.write("Strings/default.json", R"({"win.title": "关卡 {level} 完成"})");
    // The English text asks for {lvl} where the default text uses {level}; that mismatch is the
    // error expected below.
    content.write("Strings/en.json", R"({"win.title": "LEVEL {lvl} DONE"})");
    GameLanguage::SetStringsDir(content.root() + "/Strings");
    engine::Prefs::setString(GameLanguage::PrefKey, "en");
    {
        // The capture lives just for the first start, so the count covers that start alone.
        engine::LogCapture log;
        GameLanguage::Start("", {"en_US"});
        EXPECT_EQ(log.errorCount(), 1) << log.errors();
        EXPECT_TRUE(log.hasError("Strings/en.json: /win.title: uses {lvl}")) << log.errors();
    }
    EXPECT_EQ(engine::Strings::language(), "default");
    EXPECT_EQ(key("win.title", {{"level", 4}}), "关卡 4 完成");
    EXPECT_EQ(engine::Prefs::getString(GameLanguage::PrefKey), "en");

    // A number where a text belongs breaks the default table too. With no table left to fall back
    // on, Start throws instead of logging.
    content.write("Strings/default.json", R"({"win.title": 7})");
    EXPECT_THROW(GameLanguage::Start("en", {}), engine::ContentError);
    // The directory is set for the whole process, and TearDown loads the default table by its own
    // path without touching it, so it is put back here before the content copy goes out of scope.
    GameLanguage::SetStringsDir(CHOMP_CONTENT_DIR "/Strings");
}
