/*
 * Checks who sits in a match room and what the static lobby tables give back.
 * RoomManager::LoadRoom rebuilds the user list, sized by MaxPlayer in the campaign or copied from
 * IoManager::IoUserList in multiplayer, and GetMineInfo and GetRivalList then read that list. The
 * fixture resets the game mode and the lobby lists around each test, so a test sets the mode and
 * the lobby before it calls LoadRoom. The room tests also start a TestEngine before they ask for
 * the RoomManager instance. The later tests cover the growth table, its seeded draws and the flag
 * lookup.
 */
#include <gtest/gtest.h>

#include <set>

#include "MatchTestContent.h"
#include "data/GameModels.h"
#include "engine/core/Log.h"
#include "multiplayer/IoManager.h"
#include "multiplayer/RoomManager.h"

namespace {

using match_test::MatchTest;
using RoomManagerTest = MatchTest;

IoUser ioUser(int id, const std::string& name, const std::string& code) {
    return IoUser{id, name, code};
}

TEST_F(RoomManagerTest, CampaignRoomIsThePlayerThenRivalsNamedEnemy) {
    testing_support::TestEngine t;
    GameModels::SetUserName("Kong");
    RoomManager& room = RoomManager::Instance();
    room.MaxPlayer = 4;
    room.LoadRoom();
    const auto& users = room.RoomInfo.UserList;
    ASSERT_EQ(users.size(), 4u);
    EXPECT_EQ(users[0].UserId, 0);
    EXPECT_EQ(users[0].UserName, "Kong");
    for (int id = 1; id < 4; ++id) {
        EXPECT_EQ(users[id].UserId, id);
        EXPECT_EQ(users[id].UserName, "敌人");
    }
    for (const UserInfo& u : users) EXPECT_EQ(u.CountryCode, "");
    EXPECT_EQ(room.MaxPlayer, 4) << "the campaign keeps the scene's room size";
    ASSERT_NE(room.GetMineInfo(), nullptr);
    EXPECT_EQ(room.GetMineInfo()->UserName, "Kong");
}

TEST_F(RoomManagerTest, CampaignRoomHasAtLeastThePlayer) {
    testing_support::TestEngine t;
    RoomManager& room = RoomManager::Instance();
    // One room is loaded three times, so this also shows that the player's entry is not added on
    // top of the earlier one. Sizes of zero and below still give one user, because the local
    // player does not depend on MaxPlayer.
    for (int size : {1, 0, -3}) {
        room.MaxPlayer = size;
        room.LoadRoom();
        ASSERT_EQ(room.RoomInfo.UserList.size(), 1u) << "MaxPlayer " << size;
        EXPECT_EQ(room.RoomInfo.UserList[0].UserId, 0);
        EXPECT_EQ(room.RoomInfo.UserList[0].UserName, "")
            << "a player without a stored name has an empty one";
        EXPECT_TRUE(room.GetRivalList().empty());
    }
}

TEST_F(RoomManagerTest, MultiplayerRoomFollowsTheLobbyAndSetsMaxPlayer) {
    testing_support::TestEngine t;
    GameSave::GameMode = GameEnum::GameMode::MultiPlayer;
    IoManager::IoUserList = {ioUser(0, "Me", ""), ioUser(1, "Ana", "br"), ioUser(2, "Li", "cn")};
    // Ids 3 to 9 bring the lobby to ten users, each with its own name and code, so a mixed-up or
    // repeated entry would show.
    for (int k = 3; k <= 9; ++k)
        IoManager::IoUserList.push_back(ioUser(k, "P" + std::to_string(k), "c" + std::to_string(k)));
    RoomManager& room = RoomManager::Instance();
    // Starts at a size other than the lobby's, so the 10 expected below can only come from
    // LoadRoom overwriting it.
    room.MaxPlayer = 4;
    room.LoadRoom();
    EXPECT_EQ(room.MaxPlayer, 10);
    const auto& users = room.RoomInfo.UserList;
    ASSERT_EQ(users.size(), 10u);
    std::set<std::string> names;
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(users[k].UserId, k);
        EXPECT_EQ(users[k].UserName, IoManager::IoUserList[k].UserName);
        EXPECT_EQ(users[k].CountryCode, IoManager::IoUserList[k].CountryCode);
        if (k > 0) names.insert(users[k].UserName);
    }
    // Nine distinct names for ids 1 to 9 mean that no rival was entered twice.
    EXPECT_EQ(names.size(), 9u);
    EXPECT_EQ(users[0].CountryCode, "") << "a player without a country code joins with an empty one";
    const auto rivals = room.GetRivalList();
    ASSERT_EQ(rivals.size(), 9u);
    // The player at index 0 is left out, so rival i has id i + 1.
    for (size_t i = 0; i < rivals.size(); ++i) EXPECT_EQ(rivals[i].UserId, static_cast<int>(i) + 1);
}

TEST_F(RoomManagerTest, OtherModesLeaveTheRoomEmpty) {
    testing_support::TestEngine t;
    // A value that matches neither the campaign nor multiplayer: LoadRoom then adds nobody, not
    // even the player, although MaxPlayer is 3.
    GameSave::GameMode = static_cast<GameEnum::GameMode>(7);
    RoomManager& room = RoomManager::Instance();
    room.MaxPlayer = 3;
    room.LoadRoom();
    EXPECT_TRUE(room.RoomInfo.UserList.empty());
    EXPECT_EQ(room.GetMineInfo(), nullptr);
    EXPECT_TRUE(room.GetRivalList().empty());
}

TEST_F(RoomManagerTest, RivalListNeverHoldsThePlayerAndKeepsRoomOrder) {
    testing_support::TestEngine t;
    RoomManager& room = RoomManager::Instance();
    // Id 3 goes in first so that position and id disagree. GetRivalList filters by id and drops
    // user 0 wherever it stands, while GetMineInfo goes by position. The two agree only when user
    // 0 is added first, as LoadRoom does.
    room.AddUser(3, "c", "");
    room.AddUser(0, "me", "");
    room.AddUser(1, "a", "");
    const auto rivals = room.GetRivalList();
    ASSERT_EQ(rivals.size(), 2u);
    EXPECT_EQ(rivals[0].UserId, 3);
    EXPECT_EQ(rivals[1].UserId, 1);
    EXPECT_EQ(room.GetMineInfo()->UserId, 3) << "the first entry is taken as the local player";
}

TEST_F(RoomManagerTest, LoadRoomStartsAFreshRoomAndProfileList) {
    testing_support::TestEngine t;
    RoomManager& room = RoomManager::Instance();
    room.MaxPlayer = 3;
    room.LoadRoom();
    // Makes four users, so the 3 expected after the reload proves that the list was cleared and
    // not extended.
    room.AddUser(9, "extra", "");
    room.LoadRoom();
    EXPECT_EQ(room.RoomInfo.UserList.size(), 3u);
    EXPECT_TRUE(room.DinoProfiles.empty());
}

TEST_F(RoomManagerTest, ColoursByUserIdAndAWhiteFallback) {
    testing_support::TestEngine t;
    RoomManager& room = RoomManager::Instance();
    room.ColorList = {glm::vec4(1, 0, 0, 1), glm::vec4(0, 1, 0, 1)};
    EXPECT_EQ(room.GetColor(1), glm::vec4(0, 1, 0, 1));
    engine::LogCapture log;
    // The list has two colours, so id 5 is past its end: the call gives white and logs an error,
    // which the capture must already be open to catch.
    EXPECT_EQ(room.GetColor(5), glm::vec4(1.0f));
    EXPECT_TRUE(log.hasError("no colour for user 5"));
}

using IoManagerTest = MatchTest;

TEST_F(IoManagerTest, StartsWithTheGrowthTableAndNoMap) {
    EXPECT_EQ(IoManager::MapId, 0);
    EXPECT_EQ(IoManager::IoUserEnemyNextLevels, (std::vector<int>{20, 25, 30, 35, 40, 45, 50, 55, 60}));
}

TEST_F(IoManagerTest, EnemyToNextLevelIsAnEntryOfTheTableAndReplaysWithTheSeed) {
    std::vector<int> first;
    std::set<int> seen;
    {
        // The block ends the first engine before the second one starts with the same seed, so the
        // second run draws from the beginning of the sequence.
        testing_support::TestEngine t(CHOMP_CONTENT_DIR, 42);
        for (int i = 0; i < 400; ++i) {
            int v = IoManager::GetEnemyToNextLevel();
            first.push_back(v);
            seen.insert(v);
        }
    }
    EXPECT_EQ(seen, (std::set<int>{20, 25, 30, 35, 40, 45, 50, 55, 60})) << "every step is drawn";
    testing_support::TestEngine again(CHOMP_CONTENT_DIR, 42);
    for (int v : first) ASSERT_EQ(IoManager::GetEnemyToNextLevel(), v);
}

TEST_F(IoManagerTest, FlagSpriteByLowerCaseCode) {
    auto vn = std::make_shared<engine::Sprite>();
    vn->name = "Flags/vn";
    auto fr = std::make_shared<engine::Sprite>();
    fr->name = "Flags/fr";
    // Sprite names carry the "Flags/" prefix and a lower-case code, so "FR" has to be lowered
    // before it can match. An unknown or empty code gives null, which callers must expect.
    IoManager::FlagRivalList = {vn, fr};
    EXPECT_EQ(IoManager::GetFlagSprite("FR").get(), fr.get());
    EXPECT_EQ(IoManager::GetFlagSprite("vn").get(), vn.get());
    EXPECT_EQ(IoManager::GetFlagSprite("de"), nullptr);
    EXPECT_EQ(IoManager::GetFlagSprite(""), nullptr);
}

}  // namespace
