// Stored documents with one bad member, token or text: the bad member takes its default (or is
// bounded) with one error line, and every other member of the document is kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SaveFixture.h"
#include "data/DinoModels.h"
#include "data/GameModels.h"
#include "data/LoginRewardModels.h"
#include "engine/core/Log.h"

namespace {

using SaveRepairTest = SaveFixture;

// A played document; each case changes one piece of its text.
const std::string kGood =
    R"({"GameData":{"UserName":"Rex","Meat":500,"MaxLevel":12,"CountryCode":"fr","IoTotalPlay":4,)"
    R"("IoTotalWin":2,"IoTotalKill":30},"DinoData":{"DinoEquipId":5,"Owners":[{"Id":0,"UpgradePowerIndex":1,)"
    R"("UpgradeSpeedIndex":2},{"Id":5,"UpgradePowerIndex":3,"UpgradeSpeedIndex":0}]},)"
    R"("LoginRewardData":{"Day":3,"DayOwners":[1,2]},"QuestData":{"Owners":[{"Id":0,"Amount":85,"Index":1}]},)"
    R"("IsFirst":true,"IsSecond":true})";

// Swaps the first occurrence of `from` in the good document, so the piece has to be specific
// enough to hit the intended member: "500" finds Meat because nothing earlier contains it. If the
// piece is missing, the test fails but goes on with the unchanged text.
std::string with(const std::string& from, const std::string& to) {
    std::string text = kGood;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// One damaged document and what loading must make of it. `what` names the changed member and is
// also handed to expectTheRestKept, which then leaves that member out of its comparison.
struct BadDocument {
    const char* what;
    std::string text;
    const char* line;  // the one repair line names this
    // Gets the whole GameData, so a case can ask for a default, an unset text or a shortened one.
    std::function<bool(const GameData&)> repaired;
};

// Everything but the repaired member is as kGood has it.
void expectTheRestKept(const VumConfig& c, const std::string& changed) {
    const GameData& g = *c.GameData;
    // Meat, UserName and CountryCode are the members the cases damage; a case that breaks another
    // one needs a condition like these here.
    if (changed != "Meat") {
        EXPECT_EQ(g.Meat, 500);
    }
    if (changed != "UserName") {
        EXPECT_EQ(g.UserName, "Rex");
    }
    if (changed != "CountryCode") {
        EXPECT_EQ(g.CountryCode, "fr");
    }
    EXPECT_EQ(g.MaxLevel, 12);
    EXPECT_EQ(g.IoTotalKill, 30);
    EXPECT_EQ(c.DinoData->DinoEquipId, 5);
    // Leaves this helper at once when the list is missing or short, because the lines after it
    // index into it.
    ASSERT_TRUE(c.DinoData->Owners);
    ASSERT_EQ(c.DinoData->Owners->size(), 2u);
    EXPECT_EQ((*c.DinoData->Owners)[1].UpgradePowerIndex, 3);
    EXPECT_EQ(c.LoginRewardData->Day, 3);
    EXPECT_EQ(*c.LoginRewardData->DayOwners, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ((*c.QuestData->Owners)[0].Amount, 85);
}

TEST_F(SaveRepairTest, OneBadMemberTakesItsDefaultWithOneLineAndTheRestIsKept) {
    // Eight Chinese characters and eight letters: 16 characters but 32 bytes in UTF-8. Adding XYZ
    // makes 19, and the repair must cut back to exactly this text, so the limit counts characters
    // and never splits one.
    const std::string sixteen = "暴龙暴龙暴龙暴龙abcdefgh";
    const BadDocument cases[] = {
        {"Meat", with("500", "1e309"), "/GameData/Meat: the number 1e309",
         [](const GameData& g) { return g.Meat == 0; }},
        {"Meat", with("500", "-1e400"), "/GameData/Meat", [](const GameData& g) { return g.Meat == 0; }},
        {"UserName", with("\"Rex\"", R"("R\udc00x")"), "/GameData/UserName: a text with a lone surrogate",
         [](const GameData& g) { return !g.UserName; }},
        {"UserName", with("\"Rex\"", R"("R\ud83dx")"), "/GameData/UserName: a text with a lone surrogate",
         [](const GameData& g) { return !g.UserName; }},
        {"UserName", with("\"Rex\"", "\"R\xff\x65x\""),
         "/GameData/UserName: a text with bytes that are not UTF-8",
         [](const GameData& g) { return !g.UserName; }},
        {"UserName", with("\"Rex\"", "\"R\xed\xa0\x80x\""), "not UTF-8",
         [](const GameData& g) { return !g.UserName; }},
        {"Meat", with("\"Meat\":500", R"("Meat":1,"Meat":700)"), "/GameData/Meat: named twice",
         [](const GameData& g) { return g.Meat == 700; }},
        {"UserName", with("\"Rex\"", "\"" + sixteen + "XYZ\""), "/GameData/UserName was 19 characters long",
         [sixteen](const GameData& g) { return g.UserName == sixteen; }},
        {"UserName", with("\"Rex\"", "\"" + std::string(100000, 'n') + "\""), "/GameData/UserName was 100000",
         [](const GameData& g) { return g.UserName == std::string(16, 'n'); }},
        {"CountryCode", with("\"fr\"", "\"fra\""), "/GameData/CountryCode was not two letters",
         [](const GameData& g) { return !g.CountryCode; }},
        {"CountryCode", with("\"fr\"", "\"f1\""), "/GameData/CountryCode was not two letters",
         [](const GameData& g) { return !g.CountryCode; }},
        {"CountryCode", with("\"fr\"", "\"FR\""), "/GameData/CountryCode was in capitals",
         [](const GameData& g) { return g.CountryCode == "fr"; }},
        {"Meat", with("500", "\"lots\""), "/GameData/Meat: expected a whole number",
         [](const GameData& g) { return g.Meat == 0; }},
    };
    for (const BadDocument& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 120));
        // Opened before the load, so that the repair lines written during it are captured.
        engine::LogCapture log;
        startWith(c.text);
        EXPECT_TRUE(c.repaired(GameModels::GetGameData()));
        expectTheRestKept(VumSave::Config(), c.what);
        EXPECT_TRUE(log.hasError(c.line)) << log.errors();
        EXPECT_EQ(log.errorCount(), 2) << "the repair and where the stored text went:\n" << log.errors();
        // The case with a name of 100000 letters would break this bound if the damaged text were
        // still in the store; 64 bytes leave room for small differences in how the repaired
        // document is written.
        EXPECT_LE(stored().size(), kGood.size() + 64) << "the repaired document replaced the stored one";
    }
}

// A key that holds no document text held one once: the player's settings get no first-run defaults.
TEST_F(SaveRepairTest, AnEmptyOrNumberDocumentIsNoFirstRun) {
    // The same key is filled once with an empty text and once with an int, two ways of being
    // present without holding a document.
    for (const bool number : {false, true}) {
        SCOPED_TRACE(number ? "a number" : "an empty text");
        engine::LogCapture log;
        if (number)
            engine::Prefs::setInt(VumSave::Key, 7);
        else
            engine::Prefs::setString(VumSave::Key, "");
        VumSave::Unload();
        VumSave::LoadVumConfig();
        EXPECT_TRUE(VumSave::Config().IsFirst);
        // MaxLevel 1 and an owned monster 0 show that a usable fresh document was built in place
        // of the unreadable one.
        EXPECT_EQ(GameModels::GetGameData().MaxLevel, 1);
        EXPECT_TRUE(DinoModels::IsBuy(0));
        EXPECT_TRUE(log.hasError("cannot be read")) << log.errors();
        EXPECT_FALSE(stored().empty()) << "the fresh document is saved";
    }
}

// Many bad owners: one pass and one line for all of them.
TEST_F(SaveRepairTest, ManyUnknownOrRepeatedOwnersAreOneLine) {
    // Power index 2 marks this entry: the good document has 1 there, so reading 2 back shows that
    // the spliced list was loaded and that its first entry won.
    std::string owners = R"({"Id":0,"UpgradePowerIndex":2,"UpgradeSpeedIndex":0})";
    // Odd turns repeat monster 0 and even turns use ids from 1000 up, which are not in the roster:
    // 10000 of each. They also leave out UpgradeSpeedIndex.
    for (int i = 0; i < 20000; ++i)
        owners += ",{\"Id\":" + std::to_string(i % 2 ? 0 : 1000 + i) + R"(,"UpgradePowerIndex":0})";
    engine::LogCapture log;
    // Replaces the whole owner list. Monster 5 comes after all the bad entries, so it survives
    // only if the repair goes through to the end.
    startWith(with(R"([{"Id":0,"UpgradePowerIndex":1,"UpgradeSpeedIndex":2},{"Id":5,"UpgradePowerIndex":3,)"
                   R"("UpgradeSpeedIndex":0}])",
                   "[" + owners + R"(,{"Id":5,"UpgradePowerIndex":3}])"));
    const auto& kept = *DinoModels::GetData().Owners;
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].UpgradePowerIndex, 2) << "the first entry of a monster is kept";
    EXPECT_EQ(kept[1].Id, 5);
    EXPECT_TRUE(log.hasError("removed 10000 not in the roster and 10000 repeating")) << log.errors();
    EXPECT_EQ(log.errorCount(), 2) << log.errors().substr(0, 2000);
}

// Many bad members of the same kind: a bounded log.
TEST_F(SaveRepairTest, ManyBadTokensAreABoundedLog) {
    // One good day followed by 5000 numbers too large to read. Bad elements are dropped and not
    // turned into 0, so the list comes back as just 1.
    std::string days = "1";
    for (int i = 0; i < 5000; ++i) days += ",1e999";
    engine::LogCapture log;
    startWith(with("[1,2]", "[" + days + "]"));
    EXPECT_EQ(*LoginRewardModels::GetData().DayOwners, (std::vector<int32_t>{1}));
    EXPECT_TRUE(log.hasError("more repairs like these")) << log.errors().substr(0, 2000);
    // Far below the 5000 bad tokens: after some single lines, one closing line stands for the
    // rest.
    EXPECT_LE(log.errorCount(), 12);
}

}  // namespace
