/*
 * Counts the player's progress on a fixed table of quests and moves each quest through its ten
 * tiers. UpdateQuestValue adds to an entry's Amount, IsCanReceiveQuest compares that with the
 * target of the tier at Index, and ReceivedQuest steps Index on. Entries live in the save document
 * and are made when a quest first counts something; until then the lookup gives null and the quest
 * is not claimable.
 */
#include "data/QuestModels.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/VumSave.h"

namespace {

constexpr std::array<int, 10> kMeatRewards = {200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100};
constexpr std::array<int, 10> kLandmarkValues = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

std::vector<QuestConfig> buildQuests() {
    struct Row {
        const char* key;
        const char* title;
        std::array<int, 10> values;
    };
    const Row rows[] = {
        {"quest.0", "杀 [d] 玩家", {100, 200, 500, 1000, 3000, 6000, 10000, 20000, 50000, 100000}},
        {"quest.1", "摧毁 [d] 个建筑", {10, 50, 100, 300, 600, 1000, 3000, 5000, 10000, 30000}},
        {"quest.2", "杀 [d] 玩家", {5, 15, 30, 50, 100, 300, 500, 1000, 2000, 5000}},
        {"quest.3", "Destroy [d] Vehicle", {50, 100, 300, 500, 800, 1000, 2000, 3000, 5000, 10000}},
        {"quest.4", "Play Multiplayer mode in [d] time", {1, 5, 10, 20, 40, 60, 80, 100, 200, 300}},
        {"quest.5", "Destroy [d] stadium in downtown", kLandmarkValues},
        {"quest.6", "Destroy [d] eiffel tower", kLandmarkValues},
        {"quest.7", "Destroy [d] Liberty Enlightening the World", kLandmarkValues},
        {"quest.8", "Destroy [d] Burj Al Arab", kLandmarkValues},
        {"quest.9", "Destroy [d] Burj Khalifa", kLandmarkValues},
        {"quest.10", "Destroy [d] Elizabeth Tower (Big Ben)", kLandmarkValues},
        {"quest.11", "Destroy [d] Kremlin", kLandmarkValues},
        {"quest.12", "Destroy [d] Taipei 101", kLandmarkValues},
        {"quest.13", "Destroy [d] The Leaning Tower of Pisa", kLandmarkValues},
        {"quest.14", "Destroy [d] stonehenge", kLandmarkValues},
    };
    std::vector<QuestConfig> list;
    // Id is the row's position, and saved entries refer to it, so rows must keep their places. The
    // key comes first in Row but last in QuestConfig.
    for (const Row& r : rows)
        list.push_back(QuestConfig{static_cast<int>(list.size()), r.title, r.values, kMeatRewards, r.key});
    return list;
}

std::vector<QuestOwner>& ownersForWriting() {
    auto& owners = QuestModels::GetData().Owners;
    if (!owners) owners.emplace();
    return *owners;
}

}  // namespace

const std::vector<QuestConfig>& QuestModels::QuestList() {
    static const std::vector<QuestConfig> list = buildQuests();
    return list;
}

QuestData& QuestModels::GetData() {
    return *VumSave::Config().QuestData;
}

const QuestConfig* QuestModels::GetQuestConfig(int id) {
    for (const QuestConfig& c : QuestList())
        if (c.Id == id) return &c;
    return nullptr;
}

// Points into the owners vector; the first count of another quest may reallocate it and leave the
// pointer dangling.
QuestOwner* QuestModels::GetQuestOwner(int id) {
    auto& owners = GetData().Owners;
    if (!owners) return nullptr;
    for (QuestOwner& o : *owners)
        if (o.Id == id) return &o;
    return nullptr;
}

void QuestModels::UpdateQuestValue(int id, int amount) {
    // The sum is made in 64 bits because a 32-bit one could overflow before the clamp sees it.
    if (QuestOwner* o = GetQuestOwner(id)) {
        // A lifetime count: it saturates instead of wrapping.
        o->Amount = static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{o->Amount} + amount, 0, std::numeric_limits<int32_t>::max()));
    } else {
        ownersForWriting().push_back(QuestOwner{id, amount, 0});
    }
    VumSave::SaveVumConfig();
}

bool QuestModels::IsCanReceiveQuest(int id) {
    const QuestOwner* o = GetQuestOwner(id);
    const QuestConfig* c = GetQuestConfig(id);
    // Claiming the last tier leaves Index at 10, one past the targets, so the range is tested
    // before indexing.
    if (!o || !c || o->Index < 0 || o->Index >= static_cast<int>(c->Values.size())) return false;
    // Amount is a running total that claims don't reset: 60 buildings on quest 1 meet the targets
    // 10 and 50, so two tiers can be claimed in turn, and the third waits for 100.
    return o->Amount >= c->Values[static_cast<size_t>(o->Index)];
}

void QuestModels::ReceivedQuest(int id) {
    // Moves the tier on without paying meat or testing the target; both are up to the caller.
    if (QuestOwner* o = GetQuestOwner(id)) o->Index += 1;
    VumSave::SaveVumConfig();
}

bool QuestModels::IsEndQuest(int id) {
    const QuestOwner* o = GetQuestOwner(id);
    const QuestConfig* c = GetQuestConfig(id);
    return o && c && o->Index == static_cast<int>(c->Values.size()) - 1;
}

bool QuestModels::IsNotify() {
    return std::any_of(QuestList().begin(), QuestList().end(),
                       [](const QuestConfig& c) { return IsCanReceiveQuest(c.Id); });
}
