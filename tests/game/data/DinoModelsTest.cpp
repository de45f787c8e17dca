/*
 * Pins the numbers of the monster roster, then drives buying, equipping and upgrading against the
 * saved record. The roster test reads a fixed table and needs no store, while the ownership tests
 * run on a fixture with a fresh store and monster 0 already bought. Changes go through DinoModels
 * into the record in memory, and the tests then look at that record, at the stored text, or at the
 * record loaded again after an unload. A last test checks that the reward component has its id
 * registered as a field.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "SaveFixture.h"
#include "data/DinoModels.h"
#include "data/DinoReward.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

using GameEnum::DinoUnlockType;
using GameEnum::DinoUpgradeType;

namespace {

// Starts each test from the state after a first run. The base SetUp comes first, and Buy(0) then
// both creates the owner entry and equips monster 0, so the tests below count from one owner.
class DinoModelsTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        DinoModels::Buy(0);  // what the first run gives
    }
    // Gives the ids in stored order, which is the order of buying. Owners must be present, since
    // it is dereferenced without a check.
    static std::vector<int> ownedIds() {
        std::vector<int> ids;
        for (auto& o : *DinoModels::GetData().Owners) ids.push_back(o.Id);
        return ids;
    }
};

TEST(DinoRosterTest, HoldsNineteenRowsWithTheirUnlockRoutesAndTracks) {
    const auto& list = DinoModels::DinoList();
    ASSERT_EQ(list.size(), 19u);
    struct Row {
        int id;
        DinoUnlockType unlock;
        int meat, level;
        float power0, power9, speed0, speed9;
    };
    const Row rows[] = {
        {0, DinoUnlockType::None, 0, 0, 100, 400, 3, 4.5f},
        {1, DinoUnlockType::LevelUnlock, 0, 5, 150, 450, 3, 4.5f},
        {2, DinoUnlockType::DailyReward, 0, 0, 70, 350, 3.5f, 5},
        {3, DinoUnlockType::LevelUnlock, 0, 15, 210, 500, 3, 4.5f},
        {4, DinoUnlockType::DailyReward, 0, 0, 130, 400, 3.5f, 5},
        {5, DinoUnlockType::Meat, 15000, 0, 230, 500, 3, 4.5f},
        {6, DinoUnlockType::WatchAds, 0, 0, 150, 450, 3.5f, 5},
        {7, DinoUnlockType::WatchAds, 0, 0, 280, 600, 3, 4.5f},
        {8, DinoUnlockType::Meat, 20000, 0, 330, 600, 3, 4.5f},
        {9, DinoUnlockType::DailyReward, 0, 0, 180, 450, 3.5f, 5},
        {10, DinoUnlockType::LevelUnlock, 0, 30, 330, 600, 3, 4.5f},
        {11, DinoUnlockType::Meat, 30000, 0, 330, 700, 4, 5.5f},
        {12, DinoUnlockType::LevelUnlock, 0, 40, 430, 750, 3, 4.5f},
        {13, DinoUnlockType::DailyReward, 0, 0, 210, 480, 3, 4.5f},
        {14, DinoUnlockType::Meat, 35000, 0, 350, 650, 4, 5.5f},
        {15, DinoUnlockType::Meat, 55000, 0, 500, 800, 4, 5.5f},
        {16, DinoUnlockType::Meat, 70000, 0, 800, 1500, 3.5f, 5.2f},
        {17, DinoUnlockType::Meat, 40000, 0, 400, 610, 3, 4.4f},
        {18, DinoUnlockType::WatchAds, 0, 0, 180, 360, 3, 4.4f},
    };
    for (const Row& r : rows) {
        // Rows are reached by position, so a monster's id must equal its index in the table; the
        // Id check below catches a row inserted or moved.
        const DinoConfig& c = list[r.id];
        SCOPED_TRACE("monster " + std::to_string(r.id));
        EXPECT_EQ(c.Id, r.id);
        EXPECT_EQ(c.UnLockType, r.unlock);
        EXPECT_EQ(c.Meat, r.meat);
        EXPECT_EQ(c.LevelUnlock, r.level);
        EXPECT_EQ(c.DailyReward, 0);
        EXPECT_FLOAT_EQ(c.Powers[0].Value, r.power0);
        EXPECT_FLOAT_EQ(c.Powers[9].Value, r.power9);
        EXPECT_FLOAT_EQ(c.Speeds[0].Value, r.speed0);
        EXPECT_FLOAT_EQ(c.Speeds[9].Value, r.speed9);
        // Starts at 1 because each step is compared with the one before it. Values must rise
        // strictly, so no paid step leaves a monster as it was.
        for (size_t i = 1; i < 10; ++i) {
            EXPECT_GT(c.Powers[i].Value, c.Powers[i - 1].Value) << "step " << i;
            EXPECT_GT(c.Speeds[i].Value, c.Speeds[i - 1].Value) << "step " << i;
        }
        for (const auto* track : {&c.Powers, &c.Speeds}) {
            // Prices differ from the values in being the same for all monsters on both tracks: ten
            // entries adding up to 19000. Entry 0 is free because it is the level a monster is
            // bought at; entry i is the price of going from i - 1 to i.
            int total = std::accumulate(track->begin(), track->end(), 0,
                                        [](int s, const UpgradeCost& u) { return s + u.Meat; });
            EXPECT_EQ(total, 19000);
            EXPECT_EQ((*track)[0].Meat, 0);
            EXPECT_EQ((*track)[1].Meat, 500);
            EXPECT_EQ((*track)[9].Meat, 3600);
        }
    }
    // Spot checks inside the tracks, where a typo would hide from the ends.
    EXPECT_FLOAT_EQ(list[10].Powers[1].Value, 340);
    EXPECT_FLOAT_EQ(list[15].Powers[3].Value, 580);
    EXPECT_FLOAT_EQ(list[16].Powers[7].Value, 1100);
    EXPECT_FLOAT_EQ(list[16].Speeds[3].Value, 4.2f);
    EXPECT_FLOAT_EQ(list[9].Powers[2].Value, 230);
    EXPECT_FLOAT_EQ(list[2].Speeds[6].Value, 4.6f);
    // Compares addresses, not contents: the lookup must point into the table itself, and an id
    // just past either end, 19 or -1, gives null.
    EXPECT_EQ(DinoModels::GetDinoConfig(16), &list[16]);
    EXPECT_EQ(DinoModels::GetDinoConfig(19), nullptr);
    EXPECT_EQ(DinoModels::GetDinoConfig(-1), nullptr);
}

TEST_F(DinoModelsTest, TheFirstRunOwnsMonsterZeroEquipped) {
    ASSERT_EQ(DinoModels::GetData().Owners->size(), 1u);
    const DinoOwner* o = DinoModels::GetDinoOwner(0);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->UpgradePowerIndex, 0);
    EXPECT_EQ(o->UpgradeSpeedIndex, 0);
    EXPECT_EQ(DinoModels::GetData().DinoEquipId, 0);
    EXPECT_FALSE(DinoModels::IsUnlockAll());
}

TEST_F(DinoModelsTest, BuyAddsAndEquipsOnceAndIgnoresIdsOutsideTheRoster) {
    DinoModels::Buy(5);
    EXPECT_EQ(ownedIds(), (std::vector<int>{0, 5}));
    EXPECT_EQ(DinoModels::GetData().DinoEquipId, 5);
    // Looks in the stored text without saving first, so Buy has to write the new owner by itself.
    EXPECT_NE(stored().find(R"({"Id":5,"UpgradePowerIndex":0,"UpgradeSpeedIndex":0})"), std::string::npos);

    // Moves the equipped id away from 5 first; otherwise a repeated Buy that equipped again would
    // go unseen.
    DinoModels::Equip(0);
    DinoModels::Buy(5);
    EXPECT_EQ(ownedIds(), (std::vector<int>{0, 5}));
    EXPECT_EQ(DinoModels::GetData().DinoEquipId, 0) << "buying an owned monster does not equip it";

    engine::LogCapture log;
    DinoModels::Buy(19);
    DinoModels::Equip(-1);
    EXPECT_EQ(ownedIds(), (std::vector<int>{0, 5}));
    EXPECT_EQ(DinoModels::GetData().DinoEquipId, 0);
    // One error from Buy(19) and one from Equip(-1). The two lookups of 19 come after this count,
    // so it says nothing about whether they log.
    EXPECT_EQ(log.errorCount(), 2);
    EXPECT_FALSE(DinoModels::IsBuy(19));
    EXPECT_EQ(DinoModels::GetDinoOwner(19), nullptr);
}

TEST_F(DinoModelsTest, UpgradeClimbsATrackToItsLastStepAndNoFurther) {
    DinoModels::Buy(16);
    const DinoConfig& c = *DinoModels::GetDinoConfig(16);
    // Points at the live entry, so the direct write of 8 below is what Upgrade sees. Don't buy
    // another monster while holding it: the owner list may grow and move its entries.
    DinoOwner* o = DinoModels::GetDinoOwner(16);
    EXPECT_FLOAT_EQ(c.Powers[o->UpgradePowerIndex].Value, 800);
    EXPECT_EQ(c.Powers[o->UpgradePowerIndex + 1].Meat, 500) << "the first power step's price";

    // Jumps to the last but one step. One Upgrade takes 8 to 9, the last index of a ten-entry
    // track, and only the power track is then at its end.
    o->UpgradePowerIndex = 8;
    EXPECT_FALSE(DinoModels::IsEndUpgrade(DinoUpgradeType::Power, 16));
    EXPECT_EQ(c.Powers[o->UpgradePowerIndex + 1].Meat, 3600);
    DinoModels::Upgrade(DinoUpgradeType::Power, 16);
    EXPECT_EQ(o->UpgradePowerIndex, 9);
    EXPECT_TRUE(DinoModels::IsEndUpgrade(DinoUpgradeType::Power, 16));
    EXPECT_FALSE(DinoModels::IsEndUpgrade(DinoUpgradeType::Speed, 16));
    EXPECT_NE(stored().find(R"({"Id":16,"UpgradePowerIndex":9,"UpgradeSpeedIndex":0})"), std::string::npos);

    // A refused upgrade must leave the text exactly as it is, so the whole document is compared
    // and not just the index.
    const std::string atEnd = stored();
    DinoModels::Upgrade(DinoUpgradeType::Power, 16);
    EXPECT_EQ(o->UpgradePowerIndex, 9) << "a step past the end would leave the track";
    EXPECT_EQ(stored(), atEnd);

    DinoModels::Upgrade(DinoUpgradeType::Speed, 16);
    EXPECT_EQ(o->UpgradeSpeedIndex, 1);
    EXPECT_EQ(o->UpgradePowerIndex, 9);
    // A number cast to the enum that matches neither track: Upgrade moves no index and
    // IsEndUpgrade answers false.
    DinoModels::Upgrade(static_cast<DinoUpgradeType>(7), 16);
    EXPECT_EQ(o->UpgradeSpeedIndex, 1);
    EXPECT_FALSE(DinoModels::IsEndUpgrade(static_cast<DinoUpgradeType>(7), 16));

    // Not owned, or not in the roster: nothing happens and nothing is written.
    const std::string before = stored();
    DinoModels::Upgrade(DinoUpgradeType::Power, 3);
    DinoModels::Upgrade(DinoUpgradeType::Power, 42);
    EXPECT_FALSE(DinoModels::IsEndUpgrade(DinoUpgradeType::Power, 3));
    EXPECT_EQ(DinoModels::GetDinoOwner(3), nullptr);
    EXPECT_EQ(stored(), before);
}

TEST_F(DinoModelsTest, NextLevelMonsterIsTheFirstUnownedLevelUnlock) {
    ASSERT_NE(DinoModels::GetDinoNextLevel(), nullptr);
    // The LevelUnlock rows are 1, 3, 10 and 12, so with only monster 0 owned the first candidate
    // is 1.
    EXPECT_EQ(DinoModels::GetDinoNextLevel()->Id, 1);
    DinoModels::Buy(1);
    EXPECT_EQ(DinoModels::GetDinoNextLevel()->Id, 3);
    // Bought out of turn, 10 is passed over later: once 3 is owned too, the answer goes straight
    // to 12.
    DinoModels::Buy(10);
    EXPECT_EQ(DinoModels::GetDinoNextLevel()->Id, 3) << "table order, not the order bought";
    DinoModels::Buy(3);
    EXPECT_EQ(DinoModels::GetDinoNextLevel()->Id, 12);
    DinoModels::Buy(12);
    EXPECT_EQ(DinoModels::GetDinoNextLevel(), nullptr);
}

TEST_F(DinoModelsTest, UnlockAllBuysTheRestInTableOrder) {
    DinoModels::Buy(7);
    DinoModels::UnlockAll();
    // Monsters already owned keep their places and the missing ones are appended by rising id: 0,
    // 7, 1 to 6, then 8 to 18.
    std::vector<int> expected{0, 7};
    for (int id = 1; id < 19; ++id)
        if (id != 7) expected.push_back(id);
    EXPECT_EQ(ownedIds(), expected);
    // Each purchase equips what it adds, so the last one bought, 18, stays equipped.
    EXPECT_EQ(DinoModels::GetData().DinoEquipId, 18);
    EXPECT_TRUE(DinoModels::IsUnlockAll());

    // Drops the record from memory, so the checks below read what was stored.
    VumSave::Unload();  // all of it was saved
    EXPECT_EQ(ownedIds(), expected);
    EXPECT_TRUE(DinoModels::IsUnlockAll());
}

TEST_F(DinoModelsTest, UnlockAllWithOnlyMonsterZeroEndsOnEighteen) {
    DinoModels::UnlockAll();
    std::vector<int> expected(19);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(ownedIds(), expected);
    EXPECT_EQ(DinoModels::GetData().DinoEquipId, 18);
    EXPECT_TRUE(DinoModels::IsUnlockAll());
}

TEST_F(DinoModelsTest, IsUnlockAllCountsEntriesNotDistinctRows) {
    // Loading repairs a repeated owner; a record in memory can still hold one.
    std::vector<DinoOwner> owners;
    // i % 18 runs from 0 to 17 and gives 0 again at i = 18: 19 entries, but only 18 different
    // monsters.
    for (int i = 0; i < 19; ++i) owners.push_back(DinoOwner{i % 18, 0, 0});
    DinoModels::GetData().Owners = owners;
    EXPECT_TRUE(DinoModels::IsUnlockAll()) << "19 entries, though monster 18 is missing";
    EXPECT_FALSE(DinoModels::IsBuy(18));
}

TEST_F(DinoModelsTest, AStoredRecordWithoutAnOwnerListGetsOneOnTheFirstBuy) {
    // With no list at all, the lookups behave as for an empty one: nothing is owned and the next
    // level monster is 1. Buy then has to create the list before adding to it.
    DinoModels::GetData().Owners.reset();
    EXPECT_FALSE(DinoModels::IsBuy(0));
    EXPECT_FALSE(DinoModels::IsUnlockAll());
    EXPECT_EQ(DinoModels::GetDinoNextLevel()->Id, 1);
    DinoModels::Buy(2);
    EXPECT_EQ(ownedIds(), (std::vector<int>{2}));
    EXPECT_EQ(DinoModels::GetData().DinoEquipId, 2);
}

TEST(DinoRewardTest, ContentSetsTheMonsterId) {
    // Content reaches a component by type name and field name, so both strings have to be
    // registered as spelled here.
    const auto* type = engine::ComponentRegistry::instance().find("DinoReward");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->field("Id"), nullptr);
}

}  // namespace
