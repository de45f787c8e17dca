// The rivals' identities: the request helpers, the shipped name list and flags, the random draws
// without repetition, flags by country code, and the room of ten that Join fills.
#include <gtest/gtest.h>

#include <set>

#include "../match/MatchTestContent.h"
#include "data/GameModels.h"
#include "engine/assets/SpriteLibrary.h"
#include "multiplayer/HTTPData.h"
#include "multiplayer/IoManager.h"
#include "multiplayer/VumExecute.h"

namespace {

using VumGame::HTTPData;
using VumGame::HTTPDataMap;
using VumGame::VumExecute;

// Checks the multiplayer identity helpers from the bottom up: building query strings and splitting
// lists first, then the name and flag lists, the draws made from them, and the room that
// IoManager::Join builds. The first two tests are plain input tables and need no engine. The
// others run on a fixture and create a TestEngine before asking for names or flags. VumExecute and
// IoManager are used through static members, so the fixture resets VumExecute around each test.
TEST(HTTPDataTest, QueryStringsFromPairedKeysAndValues) {
    struct Case {
        std::vector<std::string> keys, values;
        HTTPDataMap data;
        std::string url;
    };
    // Unequal lengths drop the whole input rather than pairing what fits. Values go into the
    // string as given, so the space in "x y" stays a space, and a map with no entries still gives
    // the lone "?".
    const Case cases[] = {
        {{"a", "b"}, {"1", "x y"}, {{"a", "1"}, {"b", "x y"}}, "?a=1&b=x y"},
        {{"z", "a"}, {"1", "2"}, {{"z", "1"}, {"a", "2"}}, "?z=1&a=2"},  // the order they were given
        {{"a", "b"}, {"1"}, {}, "?"},                                    // lengths differ: nothing
        {{}, {}, {}, "?"},
        {{"k", "k"}, {"1", "2"}, {{"k", "2"}}, "?k=2"},  // a key again replaces its value
        {{"q"}, {""}, {{"q", ""}}, "?q="},
    };
    for (const Case& c : cases) {
        const HTTPDataMap data = HTTPData::CreateData(c.keys, c.values);
        EXPECT_EQ(data, c.data) << c.url;
        // Built from the map just created, not from the expected one, so the two helpers are
        // checked as a chain.
        EXPECT_EQ(HTTPData::GenerateURL(data), c.url);
    }
}

// A text with n line feeds gives n + 1 entries: "Ana\r\nBo\r\n" has two, so a third, empty entry
// follows "Bo", and an empty text gives one empty entry. Carriage returns vanish wherever they
// stand, which is why "A\rna" becomes "Ana".
TEST(TextAssetToListTest, SplitsAtLineFeedsWithoutCarriageReturns) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Ana\nBo", {"Ana", "Bo"}},
        {"Ana\r\nBo\r\n", {"Ana", "Bo", ""}},
        {"Ana\n\nBo", {"Ana", "", "Bo"}},
        {"", {""}},
        {"\n", {"", ""}},
        {"A\rna", {"Ana"}},
        {"李明\nАнна", {"李明", "Анна"}},
    };
    for (const Case& c : cases) EXPECT_EQ(VumExecute::TextAssetToList(c.text), c.lines) << c.text;
}

class IdentitiesTest : public match_test::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        VumExecute::Reset();
    }
    void TearDown() override {
        VumExecute::Reset();
        MatchTest::TearDown();
    }
};

TEST_F(IdentitiesTest, TheShippedListsHoldEnoughDistinctNamesAndAFlagPerCode) {
    testing_support::TestEngine t;
    const std::vector<std::string>& names = VumExecute::NameList();
    EXPECT_GE(names.size(), 200u);
    std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), names.size()) << "every name once";
    for (const std::string& n : names) EXPECT_FALSE(n.empty());
    const std::vector<engine::SpritePtr> flags = VumExecute::FlagList();
    EXPECT_GE(flags.size(), 10u);
    for (const engine::SpritePtr& f : flags) {
        EXPECT_FALSE(f->placeholder) << f->name;
        // "Flags/vn" gives "vn". A name without a slash would be kept whole, because npos + 1
        // wraps round to 0.
        const std::string code = f->name.substr(f->name.rfind('/') + 1);
        // The size is tested before the letters, so code[1] is read only when there are two
        // characters.
        EXPECT_TRUE(code == "default" || (code.size() == 2 && std::islower(code[0]) && std::islower(code[1])))
            << f->name;
    }
}

TEST_F(IdentitiesTest, DrawsAreDistinctAndReplayWithTheSeed) {
    std::vector<std::string> first;
    for (int run = 0; run < 2; ++run) {
        // A fresh engine with the same seed for each run, and the same calls in the same order, so
        // the second run must repeat the first one's names, order included.
        testing_support::TestEngine t(CHOMP_CONTENT_DIR, 42);
        const std::vector<std::string> names = VumExecute::GetRivalNames(9);
        ASSERT_EQ(names.size(), 9u);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 9u);
        const std::vector<engine::SpritePtr> flags = VumExecute::GetRivalFlags(9);
        ASSERT_EQ(flags.size(), 9u);
        std::set<std::string> flagNames;
        for (auto& f : flags) flagNames.insert(f->name);
        EXPECT_EQ(flagNames.count("Flags/default"), 0u) << "a rival shows a country's flag";
        // Duplicates collapse in the set, so nine entries mean nine different flags.
        EXPECT_EQ(flagNames.size(), 9u);
        if (run == 0)
            first = names;
        else
            EXPECT_EQ(names, first) << "the same seed draws the same room";
    }
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 43);
    EXPECT_NE(VumExecute::GetRivalNames(9), first);
    // The nine names drawn just above are not used up: a call on the same engine can still return
    // the whole list.
    EXPECT_EQ(VumExecute::GetRivalNames(100000).size(), VumExecute::NameList().size())
        << "no more than there are";
}

// An empty code gives the default flag, while an unknown or malformed one gives null, so a caller
// must check the result before using it. GetMyFlag covers the malformed case itself and falls back
// to the default. Case does not matter: "VN" finds "Flags/vn".
TEST_F(IdentitiesTest, FlagsByCountryCode) {
    testing_support::TestEngine t;
    EXPECT_EQ(VumExecute::GetFlagByCountryCode("")->name, "Flags/default");
    ASSERT_TRUE(VumExecute::GetFlagByCountryCode("VN"));
    EXPECT_EQ(VumExecute::GetFlagByCountryCode("VN")->name, "Flags/vn");
    EXPECT_EQ(VumExecute::GetFlagByCountryCode("zz"), nullptr) << "no sprite: callers fall back";
    EXPECT_EQ(VumExecute::GetFlagByCountryCode("../Icons/skull"), nullptr);
    // A stored code that is no code at all never becomes a path.
    GameModels::SetCountryCode("../Sprites/Icons/skull");
    EXPECT_EQ(VumExecute::GetMyFlag()->name, "Flags/default");
    GameModels::SetCountryCode("jp");
    EXPECT_EQ(VumExecute::GetMyFlag()->name, "Flags/jp");
}

TEST_F(IdentitiesTest, JoinFillsARoomOfTenWithDistinctRivals) {
    testing_support::TestEngine t;
    GameModels::SetUserName("Me");
    IoManager::Join(9);
    // A reference to the static list, not a copy, so its contents are only good until the next
    // Join.
    const std::vector<IoUser>& room = IoManager::IoUserList;
    ASSERT_EQ(room.size(), 10u);
    EXPECT_EQ(room[0].UserId, 0);
    EXPECT_EQ(room[0].UserName, "Me");
    EXPECT_EQ(room[0].CountryCode, "") << "no stored code: the default flag shows where it is needed";
    std::set<std::string> names, codes;
    for (int k = 1; k < 10; ++k) {
        EXPECT_EQ(room[k].UserId, k);
        names.insert(room[k].UserName);
        codes.insert(room[k].CountryCode);
        // The rival's code finds the very flag it was drawn with.
        ASSERT_TRUE(IoManager::GetFlagSprite(room[k].CountryCode)) << room[k].CountryCode;
        // The player has no entry in FlagRivalList, so the indices are one apart: room[1] goes
        // with FlagRivalList[0] and room[9] with FlagRivalList[8].
        EXPECT_EQ(IoManager::GetFlagSprite(room[k].CountryCode), IoManager::FlagRivalList[k - 1]);
    }
    EXPECT_EQ(names.size(), 9u);
    EXPECT_EQ(codes.size(), 9u);
    GameModels::SetCountryCode("vn");
    IoManager::Join(9);
    EXPECT_EQ(IoManager::IoUserList.size(), 10u) << "a new room replaces the old";
    // The player's code is taken from the stored data at Join, so the room built before
    // SetCountryCode had an empty one.
    EXPECT_EQ(IoManager::IoUserList[0].CountryCode, "vn");
}

}  // namespace
