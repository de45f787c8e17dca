/*
 * Exercises the saved player document and the plain preference keys through the calls the game
 * itself makes. The document tests load or are started with a stored JSON text, change the records
 * directly or through GameModels and DinoModels, then compare the records or the stored text. The
 * loaded document is shared static state of VumSave, so reading the records back from storage
 * takes an unload and a new load. The last test covers the keys that GameSave and SettingSave keep
 * outside that document.
 */
#include <gtest/gtest.h>

#include "SaveFixture.h"
#include "data/DinoModels.h"
#include "data/GameModels.h"
#include "data/GameSave.h"
#include "data/SettingSave.h"
#include "engine/core/Log.h"

namespace {

using VumSaveTest = SaveFixture;

// The lists can also be absent, so each check asks first for presence and then for emptiness.
// UserName likewise starts unset, not as an empty text.
TEST_F(VumSaveTest, AnEmptyStoreGivesAFreshDocumentWithEverySubRecord) {
    VumSave::LoadVumConfig();
    VumConfig& c = *VumSave::VumConfig;
    ASSERT_TRUE(c.GameData && c.DinoData && c.LoginRewardData && c.QuestData);
    EXPECT_TRUE(c.DinoData->Owners && c.DinoData->Owners->empty());
    EXPECT_TRUE(c.LoginRewardData->DayOwners && c.LoginRewardData->DayOwners->empty());
    EXPECT_TRUE(c.QuestData->Owners && c.QuestData->Owners->empty());
    EXPECT_FALSE(c.IsFirst);
    EXPECT_FALSE(c.IsSecond);
    EXPECT_EQ(c.GameData->Meat, 0);
    EXPECT_FALSE(c.GameData->UserName);
    EXPECT_EQ(stored(), "") << "loading never writes";
    EXPECT_EQ(GameSave::GetCurrentLevel(), 0);
}

// The comparison is on the whole text, so member names, their order and the null written for the
// unset CountryCode are all part of the format. Adding, renaming or reordering a member breaks
// this test. The user name is stored as an empty text, unlike the unset country.
TEST_F(VumSaveTest, TheFirstRunChangesStoreThisExactDocument) {
    VumSave::LoadVumConfig();
    GameModels::SetMaxLevel();
    GameModels::SetUserName("");
    DinoModels::Buy(0);
    VumSave::SetFirst();
    VumSave::SetSecond();
    EXPECT_EQ(stored(),
              R"({"GameData":{"UserName":"","Meat":0,"MaxLevel":1,"CountryCode":null,"IoTotalPlay":0,)"
              R"("IoTotalWin":0,"IoTotalKill":0},"DinoData":{"DinoEquipId":0,"Owners":[{"Id":0,)"
              R"("UpgradePowerIndex":0,"UpgradeSpeedIndex":0}]},"LoginRewardData":{"Day":0,"DayOwners":[]},)"
              R"("QuestData":{"Owners":[]},"IsFirst":true,"IsSecond":true})");
}

TEST_F(VumSaveTest, SavingThenLoadingReproducesEveryMemberInOrder) {
    VumSave::LoadVumConfig();
    const std::shared_ptr<VumConfig> original = VumSave::VumConfig;  // outlives the unload below
    VumConfig& c = *original;
    c.GameData->UserName = "\xe6\x81\x90\xe9\xbe\x99 Rex";  // non-ASCII survives the trip
    c.GameData->Meat = 12345;
    c.GameData->MaxLevel = 33;
    c.GameData->CountryCode = "vn";
    c.GameData->IoTotalPlay = 4;
    c.GameData->IoTotalWin = 2;
    c.GameData->IoTotalKill = 321;
    c.DinoData->DinoEquipId = 5;
    // Ids 0, 7, 5 are not sorted, so a save or load that sorted the owners would put 5 at index 1
    // and fail the check for 7 there.
    c.DinoData->Owners = std::vector<DinoOwner>{{0, 3, 1}, {7, 0, 9}, {5, 2, 2}};
    c.LoginRewardData->Day = 3;
    c.LoginRewardData->DayOwners = std::vector<int32_t>{2, 0, 1};
    c.QuestData->Owners = std::vector<QuestOwner>{{4, 10, 1}, {1, 0, 0}};
    c.IsFirst = true;
    VumSave::SaveVumConfig();
    std::string first = stored();

    VumSave::Unload();
    VumSave::LoadVumConfig();
    VumConfig& back = VumSave::Config();
    EXPECT_EQ(back.GameData->UserName, c.GameData->UserName);
    EXPECT_EQ(back.GameData->CountryCode, "vn");
    EXPECT_EQ(back.GameData->IoTotalKill, 321);
    ASSERT_EQ(back.DinoData->Owners->size(), 3u);
    EXPECT_EQ((*back.DinoData->Owners)[1].Id, 7);
    EXPECT_EQ((*back.DinoData->Owners)[1].UpgradeSpeedIndex, 9);
    EXPECT_EQ(*back.LoginRewardData->DayOwners, (std::vector<int32_t>{2, 0, 1}));
    EXPECT_EQ((*back.QuestData->Owners)[0].Amount, 10);
    EXPECT_TRUE(back.IsFirst);
    EXPECT_FALSE(back.IsSecond);
    // Saving the reloaded records must give the same text again, which also covers the members not
    // compared one by one above.
    VumSave::SaveVumConfig();
    EXPECT_EQ(stored(), first);
}

TEST_F(VumSaveTest, MissingOrNullSubRecordsAreMadeButAbsentListsStayAbsent) {
    // The first text lacks QuestData and the second holds it as null; both must end with a made
    // record and an empty list.
    for (const char* doc : {R"({"GameData":{"Meat":40},"IsFirst":true})",
                            R"({"GameData":{"Meat":40},"QuestData":null,"IsFirst":true})"}) {
        startWith(doc);
        VumConfig& c = VumSave::Config();
        EXPECT_EQ(c.GameData->Meat, 40) << doc;
        EXPECT_EQ(c.GameData->MaxLevel, 1) << doc << ": a stored document is past its first run";
        ASSERT_TRUE(c.QuestData) << doc;
        EXPECT_TRUE(c.QuestData->Owners && c.QuestData->Owners->empty()) << doc;
        EXPECT_TRUE(c.IsFirst);
    }
    VumSave::Unload();
    // A different store file gives an empty store, so the load makes a fresh document whose list
    // can then be removed by hand.
    engine::Prefs::install(std::make_shared<engine::KeyValueStore>(store.dir().str() + "/fresh.db"));
    VumSave::LoadVumConfig();
    VumSave::Config().DinoData->Owners.reset();
    VumSave::InitData();
    EXPECT_FALSE(VumSave::Config().DinoData->Owners) << "a present record keeps its absent list";
    // A stored one cannot equip a monster it does not own: the list is made with monster 0 in it.
    startWith(R"({"DinoData":{"DinoEquipId":2,"Owners":null}})");
    EXPECT_NE(stored().find(R"("DinoData":{"DinoEquipId":0,"Owners":[{"Id":0,)"), std::string::npos)
        << stored();
}

TEST_F(VumSaveTest, MembersNoRecordDefinesAreDroppedAtTheNextSave) {
    startWith(R"({"Version":3,"GameData":{"Meat":7,"Gems":99},"IsSecond":true})");
    EXPECT_EQ(VumSave::Config().GameData->Meat, 7);
    // SetMeat adds its argument to the amount, 7 + 1 = 8, and saves; the rewritten text holds just
    // the members the records know.
    GameModels::SetMeat(1);
    EXPECT_EQ(stored().find("Gems"), std::string::npos);
    EXPECT_EQ(stored().find("Version"), std::string::npos);
    EXPECT_NE(stored().find(R"("Meat":8)"), std::string::npos);
}

TEST_F(VumSaveTest, AnUnreadableDocumentIsKeptAsideAndAFreshOneStarted) {
    // Two kinds of unreadable text: the first is cut off before its closing braces, the second is
    // valid JSON with an array at the top where an object is needed.
    const std::string broken = R"({"GameData":{"Meat":500)";
    const std::string notAnObject = R"([{"GameData":{"Meat":500}}])";
    engine::LogCapture log;
    startWith(broken);
    EXPECT_TRUE(log.hasError("vumConfig_unreadable")) << log.errors();
    EXPECT_EQ(engine::Prefs::getString("vumConfig_unreadable"), broken);
    EXPECT_EQ(VumSave::Config().GameData->Meat, 0);
    EXPECT_TRUE(VumSave::Config().IsFirst) << "a document existed: not a first run";
    EXPECT_EQ(VumSave::Config().GameData->MaxLevel, 1);
    EXPECT_EQ(stored(), JsonUtils::ExportDataString(VumSave::Config())) << "the fresh document is saved";

    startWith(notAnObject);  // a second bad start keeps the first copy too
    EXPECT_EQ(engine::Prefs::getString("vumConfig_unreadable"), broken);
    EXPECT_EQ(engine::Prefs::getString("vumConfig_unreadable_2"), notAnObject);

    GameModels::SetMeat(10);
    EXPECT_EQ(VumSave::Config().GameData->Meat, 10);
    EXPECT_EQ(engine::Prefs::getString("vumConfig_unreadable_2"), notAnObject);
}

// An unwritten key reads 0, so blood counts as off until it is switched on. The level and the rate
// are read back through Prefs, which fixes their key names too.
TEST_F(VumSaveTest, PlainKeysReadZeroUntilWritten) {
    EXPECT_EQ(GameSave::GetCurrentLevel(), 0);
    EXPECT_EQ(GameSave::GetCurrentBrontak(), 0);
    EXPECT_FALSE(GameSave::IsHasRate());
    EXPECT_FALSE(SettingSave::IsBloodOn());
    EXPECT_TRUE(SettingSave::IsBloodOff());
    GameSave::SetCurrentLevel(12);
    GameSave::SetCurrentBrontakId(-1);
    GameSave::SaveFps(60);
    GameSave::SaveRateLevel(5);
    GameSave::Rated();
    EXPECT_EQ(engine::Prefs::getInt("current_level"), 12);
    EXPECT_EQ(GameSave::GetCurrentBrontak(), -1);
    EXPECT_EQ(GameSave::GetFps(), 60);
    EXPECT_EQ(engine::Prefs::getInt("rate_level"), 5);
    EXPECT_TRUE(GameSave::IsHasRate());
}

}  // namespace
