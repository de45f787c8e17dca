// The quest table, tiers and claims over the stored progress, and the end-of-match count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveFixture.h"
#include "data/QuestModels.h"
#include "match/results/QuestManager.h"

namespace {

// Adds no first-run step, so each test starts with no quest progress at all.
class QuestModelsTest : public SaveFixture {};

TEST_F(QuestModelsTest, TheTableHasFifteenQuestsOfTenTiersWithTheSameRewards) {
    const auto& list = QuestModels::QuestList();
    ASSERT_EQ(list.size(), 15u);
    struct Row {
        int id;
        const char* title;
        int first, last;
    };
    // A sample of nine of the fifteen quests, with each one's first and last target. Titles are
    // compared to the letter, including the [d] placeholder.
    const Row rows[] = {{0, "杀 [d] 玩家", 100, 100000},
                        {1, "摧毁 [d] 个建筑", 10, 30000},
                        {2, "杀 [d] 玩家", 5, 5000},
                        {3, "Destroy [d] Vehicle", 50, 10000},
                        {4, "Play Multiplayer mode in [d] time", 1, 300},
                        {5, "Destroy [d] stadium in downtown", 1, 10},
                        {6, "Destroy [d] eiffel tower", 1, 10},
                        {10, "Destroy [d] Elizabeth Tower (Big Ben)", 1, 10},
                        {14, "Destroy [d] stonehenge", 1, 10}};
    for (const Row& r : rows) {
        const QuestConfig* c = QuestModels::GetQuestConfig(r.id);
        ASSERT_NE(c, nullptr) << r.id;
        EXPECT_EQ(c->Id, r.id);
        EXPECT_EQ(c->Title, r.title);
        EXPECT_EQ(c->Values.front(), r.first) << r.id;
        EXPECT_EQ(c->Values.back(), r.last) << r.id;
        // Targets differ from quest to quest, but the ten rewards are the same for all: 200 for
        // the first tier, then 100 more for each, up to 1100.
        EXPECT_EQ(c->MeatRewards, (std::array<int, 10>{200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100}));
    }
    EXPECT_EQ(QuestModels::GetQuestConfig(15), nullptr);
}

TEST_F(QuestModelsTest, ProgressAddsUpAndTiersAreClaimedOneAfterAnother) {
    EXPECT_FALSE(QuestModels::IsNotify()) << "no stored progress lights no badge";
    QuestModels::UpdateQuestValue(0, 400);
    QuestModels::UpdateQuestValue(0, 200);
    ASSERT_NE(QuestModels::GetQuestOwner(0), nullptr);
    EXPECT_EQ(QuestModels::GetQuestOwner(0)->Amount, 600);
    // 600 reaches the targets 100, 200 and 500, not 1000.
    for (int claim = 0; claim < 3; ++claim) {
        // Asked before each claim, since claiming moves the tier index by one and leaves Amount at
        // 600. After three claims the index is 3, whose target of 1000 is out of reach.
        EXPECT_TRUE(QuestModels::IsCanReceiveQuest(0)) << claim;
        QuestModels::ReceivedQuest(0);
    }
    EXPECT_FALSE(QuestModels::IsCanReceiveQuest(0));
    EXPECT_EQ(QuestModels::GetQuestOwner(0)->Index, 3);
    EXPECT_FALSE(QuestModels::IsNotify());

    // Stored at once, as one document.
    VumSave::Unload();
    EXPECT_EQ(QuestModels::GetQuestOwner(0)->Amount, 600);
    EXPECT_EQ(QuestModels::GetQuestOwner(0)->Index, 3);
}

TEST_F(QuestModelsTest, ALandmarkQuestEndsAtTierNineAndKeepsTheBadgeOnceItsLastTargetIsReached) {
    QuestModels::UpdateQuestValue(6, 10);
    // Nine claims take the index from 0 to 9, the last tier. Index 9 is already the end, although
    // its own target of 10 is met, which is why both checks below hold together.
    for (int claim = 0; claim < 9; ++claim) QuestModels::ReceivedQuest(6);
    EXPECT_TRUE(QuestModels::IsEndQuest(6));
    EXPECT_TRUE(QuestModels::IsCanReceiveQuest(6)) << "amount 10 meets the tenth target";
    EXPECT_TRUE(QuestModels::IsNotify()) << "the badge does not look at finished quests";
}

TEST_F(QuestModelsTest, TheMatchCountsMineOnlyAndAddsLandmarksToTheirQuestsInOneWrite) {
    testing_support::TestEngine t;
    QuestManager& q = QuestManager::Instance();
    q.CitizenAmount = 12;
    q.BuildingAmount = 3;
    q.RivalAmount = 0;
    q.VehicleAmount = 2;
    q.MultiPlayerAmount = 1;
    // Eiffel is reported twice with other buildings in between. The repeats stay separate entries,
    // so the list holds Eiffel, Eiffel and Stadium; they are added up only when the totals go into
    // the quests.
    q.UpdateQuestBuilding(GameEnum::BuildingType::Eiffel, 1);
    q.UpdateQuestBuilding(GameEnum::BuildingType::None, 1);
    q.UpdateQuestBuilding(GameEnum::BuildingType::Eiffel, 1);
    q.UpdateQuestBuilding(GameEnum::BuildingType::Stadium, 1);
    EXPECT_EQ(q.QuestBuildingList.size(), 3u) << "a building of no landmark type is not kept";

    int writes = 0;
    const std::string before = stored();
    q.UpdateTotalQuest();
    writes += stored() != before;
    struct Expect {
        int id;
        int amount;
    };
    // The two Eiffel entries become an amount of 2 in quest 6, and the stadium gives 1 in quest 5.
    for (const Expect e :
         {Expect{0, 12}, Expect{1, 3}, Expect{3, 2}, Expect{4, 1}, Expect{5, 1}, Expect{6, 2}}) {
        ASSERT_NE(QuestModels::GetQuestOwner(e.id), nullptr) << e.id;
        EXPECT_EQ(QuestModels::GetQuestOwner(e.id)->Amount, e.amount) << e.id;
    }
    EXPECT_EQ(QuestModels::GetQuestOwner(2), nullptr) << "a count of 0 adds no entry";
    const std::vector<int> order = [] {
        std::vector<int> ids;
        for (const QuestOwner& o : *QuestModels::GetData().Owners) ids.push_back(o.Id);
        return ids;
    }();
    // Entries are appended when a quest first gets progress. The plain counts come first, without
    // quest 2, whose count is 0; the landmarks follow in the order they were reported, so 6 stands
    // before 5.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 3, 4, 6, 5}));
    EXPECT_EQ(writes, 1);
    VumSave::Unload();
    EXPECT_EQ(QuestModels::GetQuestOwner(6)->Amount, 2) << "the write held every count";
}

}  // namespace
