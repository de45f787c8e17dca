/*
 * Collects one match's deeds in memory and writes them to the stored quests at its end. Init hooks
 * four callbacks of the player's DinoProfile, whose handlers raise the counters and list the
 * landmarks. UpdateTotalQuest then turns counters and landmarks into quest rows. It does not clear
 * them, so it must run once per match; the result popups call it behind their own _shown guards.
 */
#include "match/results/QuestManager.h"

#include "data/QuestModels.h"
#include "data/VumSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "monsters/DinoProfile.h"

CHOMP_COMPONENT(QuestManager, "QuestManager") {}

namespace {
// Quest rows: 0..4 the plain counts, 5..14 the landmarks of building types 1..10.
constexpr int kLandmarkQuestOffset = 4;
}  // namespace

void QuestManager::Init() {
    // Dropping the old handlers first keeps a repeated Init from counting each deed twice.
    unsubscribe();
    DinoProfile* mine = DinoProfile::Mine();
    if (!mine) return;
    _profile = mine;
    const engine::Ref<QuestManager> self(this);
    _tokens.push_back(mine->OnKillEnemyCallback.Add(
        [self](bool isMine, int count) {
            if (self && isMine) self->CitizenAmount += count;
        },
        this));
    // Rivals killed by a bomb do not count toward the quest.
    _tokens.push_back(mine->OnKillRivalCallback.Add(
        [self](bool isMine, bool byBomb) {
            if (self && isMine && !byBomb) self->RivalAmount += 1;
        },
        this));
    // One building raises the plain count and, when it has a type, also adds a landmark entry.
    _tokens.push_back(mine->OnDestroyBuildingCallback.Add(
        [self](bool isMine, GameEnum::BuildingType type) {
            if (!self || !isMine) return;
            self->BuildingAmount += 1;
            self->UpdateQuestBuilding(type, 1);
        },
        this));
    _tokens.push_back(mine->OnDestroyVehicleCallback.Add(
        [self](bool isMine) {
            if (self && isMine) self->VehicleAmount += 1;
        },
        this));
}

void QuestManager::unsubscribe() {
    // Tokens are matched by position, so this order must follow the push_back order in Init. If
    // the profile is already gone, there is nothing to remove from and the tokens are just
    // dropped.
    if (DinoProfile* old = _profile.get()) {
        old->OnKillEnemyCallback.Remove(_tokens.at(0));
        old->OnKillRivalCallback.Remove(_tokens.at(1));
        old->OnDestroyBuildingCallback.Remove(_tokens.at(2));
        old->OnDestroyVehicleCallback.Remove(_tokens.at(3));
    }
    _tokens.clear();
    _profile = nullptr;
}

void QuestManager::UpdateQuestBuilding(GameEnum::BuildingType type, int value) {
    if (type == GameEnum::BuildingType::None) return;
    QuestBuildingList.push_back(QuestBuilding{type, value});
}

void QuestManager::UpdateTotalQuest() {
    const VumSave::WriteBatch oneWrite;
    // The position in this array is the quest row, so reordering it would credit the wrong quests.
    const int counts[] = {CitizenAmount, BuildingAmount, RivalAmount, VehicleAmount, MultiPlayerAmount};
    for (int id = 0; id < static_cast<int>(std::size(counts)); ++id)
        if (counts[id] > 0) QuestModels::UpdateQuestValue(id, counts[id]);
    for (const QuestBuilding& b : QuestBuildingList) {
        const int type = static_cast<int>(b.Type);
        // Type 1 goes to row 5 and type 10 to row 14; types outside that range have no row and are
        // skipped.
        if (type >= 1 && type <= 10) QuestModels::UpdateQuestValue(type + kLandmarkQuestOffset, 1);
    }
}
