/*
 * Joins a fixed table of monsters with the ownership entries of the save document. The table is
 * built once from the rows below; lookups scan it or the owned list by Id and give null when
 * nothing matches. Buy, Upgrade and Equip check their id through those lookups, change the
 * document in place through GetData, and then ask VumSave to save. Meat is not touched here, so
 * prices are for callers to charge.
 */
#include "data/DinoModels.h"

#include <initializer_list>

#include "data/VumSave.h"
#include "engine/core/Log.h"

using GameEnum::DinoUnlockType;
using GameEnum::DinoUpgradeType;

namespace {

using Track = std::array<float, 10>;

// Every track, power and speed, prices its steps the same: 19,000 meat from step 0 to step 9.
constexpr std::array<int, 10> kStepMeat = {0, 500, 1000, 1500, 1800, 2100, 2500, 2800, 3200, 3600};

constexpr Track S1 = {3, 3.2f, 3.4f, 3.6f, 3.8f, 4, 4.1f, 4.2f, 4.3f, 4.5f};
constexpr Track S2 = {3.5f, 3.7f, 3.9f, 4.1f, 4.3f, 4.5f, 4.6f, 4.7f, 4.8f, 5};
constexpr Track S3 = {4, 4.2f, 4.4f, 4.6f, 4.8f, 5, 5.1f, 5.2f, 5.3f, 5.5f};
constexpr Track S4 = {3.5f, 3.7f, 3.9f, 4.2f, 4.4f, 4.6f, 4.8f, 5, 5.1f, 5.2f};
constexpr Track S5 = {3, 3.2f, 3.4f, 3.6f, 3.8f, 4, 4.1f, 4.2f, 4.3f, 4.4f};

struct Row {
    DinoUnlockType unlock;
    int meat;
    int levelUnlock;
    Track powers;
    // Refers to one of the tracks S1 to S5, which rows can share, so changing a track changes
    // every monster whose row names it.
    const Track& speeds;
};

std::array<UpgradeCost, 10> steps(const Track& values) {
    std::array<UpgradeCost, 10> out{};
    // Pairs each step's value with its price: step 1 of the first monster's power is 130 for 500
    // meat.
    for (size_t i = 0; i < out.size(); ++i) out[i] = UpgradeCost{values[i], kStepMeat[i]};
    return out;
}

std::vector<DinoConfig> buildRoster() {
    using U = DinoUnlockType;
    const Row rows[] = {
        {U::None, 0, 0, {100, 130, 160, 190, 220, 250, 280, 310, 340, 400}, S1},
        {U::LevelUnlock, 0, 5, {150, 190, 220, 250, 280, 310, 340, 370, 400, 450}, S1},
        {U::DailyReward, 0, 0, {70, 100, 130, 160, 190, 220, 250, 280, 310, 350}, S2},
        {U::LevelUnlock, 0, 15, {210, 240, 270, 300, 330, 360, 390, 420, 450, 500}, S1},
        {U::DailyReward, 0, 0, {130, 160, 190, 220, 250, 280, 310, 340, 370, 400}, S2},
        {U::Meat, 15000, 0, {230, 260, 290, 320, 350, 380, 410, 430, 460, 500}, S1},
        {U::WatchAds, 0, 0, {150, 180, 210, 240, 270, 300, 330, 360, 390, 450}, S2},
        {U::WatchAds, 0, 0, {280, 310, 340, 370, 400, 430, 460, 490, 520, 600}, S1},
        {U::Meat, 20000, 0, {330, 360, 390, 420, 450, 480, 510, 540, 570, 600}, S1},
        {U::DailyReward, 0, 0, {180, 210, 230, 260, 290, 320, 350, 380, 410, 450}, S2},
        {U::LevelUnlock, 0, 30, {330, 340, 370, 400, 430, 460, 490, 520, 550, 600}, S1},
        {U::Meat, 30000, 0, {330, 360, 390, 420, 450, 480, 510, 540, 570, 700}, S3},
        {U::LevelUnlock, 0, 40, {430, 460, 490, 520, 550, 580, 610, 640, 670, 750}, S1},
        {U::DailyReward, 0, 0, {210, 240, 270, 300, 330, 360, 390, 420, 450, 480}, S1},
        {U::Meat, 35000, 0, {350, 380, 410, 440, 470, 500, 530, 560, 590, 650}, S3},
        {U::Meat, 55000, 0, {500, 530, 560, 580, 610, 630, 660, 700, 750, 800}, S3},
        {U::Meat, 70000, 0, {800, 830, 860, 890, 920, 950, 980, 1100, 1300, 1500}, S4},
        {U::Meat, 40000, 0, {400, 430, 450, 470, 490, 510, 530, 550, 580, 610}, S5},
        {U::WatchAds, 0, 0, {180, 200, 220, 240, 260, 280, 300, 320, 340, 360}, S5},
    };
    std::vector<DinoConfig> list;
    list.reserve(std::size(rows));
    for (const Row& r : rows) {
        DinoConfig c;
        // The size before the push is the row's position, so the first row gets 0. Saved entries
        // refer to monsters by this number: a row inserted in the middle would turn owned monsters
        // into their neighbours, so new rows belong at the end.
        c.Id = static_cast<int>(list.size());
        c.UnLockType = r.unlock;
        c.Powers = steps(r.powers);
        c.Speeds = steps(r.speeds);
        c.Meat = r.meat;
        c.LevelUnlock = r.levelUnlock;
        c.DailyReward = 0;
        list.push_back(c);
    }
    return list;
}

// The owned list, made on first need when a stored document left it absent.
std::vector<DinoOwner>& ownersForWriting() {
    auto& owners = DinoModels::GetData().Owners;
    if (!owners) owners.emplace();
    return *owners;
}

}  // namespace

const std::vector<DinoConfig>& DinoModels::DinoList() {
    static const std::vector<DinoConfig> list = buildRoster();
    return list;
}

// Dereferenced unchecked, so the document must already hold DinoData. Changes made through the
// reference still need a VumSave call to be saved.
DinoData& DinoModels::GetData() {
    return *VumSave::Config().DinoData;
}

const DinoConfig* DinoModels::GetDinoConfig(int id) {
    for (const DinoConfig& c : DinoList())
        if (c.Id == id) return &c;
    return nullptr;
}

// The pointer goes into the owned vector, and a Buy may reallocate that, so don't keep it across
// one.
DinoOwner* DinoModels::GetDinoOwner(int id) {
    auto& owners = GetData().Owners;
    if (!owners) return nullptr;
    for (DinoOwner& o : *owners)
        if (o.Id == id) return &o;
    return nullptr;
}

const DinoConfig* DinoModels::GetDinoNextLevel() {
    // Table order serves as level order because the rows unlock at 5, 15, 30 and 40: with Ids 1
    // and 3 owned, the answer is Id 10, level 30.
    for (const DinoConfig& c : DinoList())
        if (c.LevelUnlock > 0 && !IsBuy(c.Id)) return &c;
    return nullptr;
}

void DinoModels::Buy(int id) {
    // Keeps one entry per Id, which IsUnlockAll depends on when it compares counts.
    if (IsBuy(id)) return;
    if (!GetDinoConfig(id)) {
        engine::logError("roster: no monster ", id, " to buy");
        return;
    }
    ownersForWriting().push_back(DinoOwner{id, 0, 0});
    GetData().DinoEquipId = id;
    VumSave::SaveVumConfig();
}

bool DinoModels::IsBuy(int id) {
    return GetDinoOwner(id) != nullptr;
}

void DinoModels::Upgrade(DinoUpgradeType type, int id) {
    DinoOwner* o = GetDinoOwner(id);
    // Tested here as well because IsEndUpgrade answers false for a monster not owned, which would
    // let the code go on to a null entry.
    if (!o || !GetDinoConfig(id)) return;
    // A step past the end would point outside the track, so the last step is as far as it goes.
    if (IsEndUpgrade(type, id)) return;
    if (type == DinoUpgradeType::Speed) o->UpgradeSpeedIndex += 1;
    if (type == DinoUpgradeType::Power) o->UpgradePowerIndex += 1;
    VumSave::SaveVumConfig();
}

bool DinoModels::IsEndUpgrade(DinoUpgradeType type, int id) {
    DinoOwner* o = GetDinoOwner(id);
    const DinoConfig* c = GetDinoConfig(id);
    if (!o || !c) return false;
    // Ten steps make the last index 9: a track at 8 can still rise once.
    const int last = static_cast<int>(c->Powers.size()) - 1;  // the power track's length serves for both
    if (type == DinoUpgradeType::Speed) return o->UpgradeSpeedIndex >= last;
    if (type == DinoUpgradeType::Power) return o->UpgradePowerIndex >= last;
    return false;
}

void DinoModels::Equip(int id) {
    if (!GetDinoConfig(id)) {
        engine::logError("roster: no monster ", id, " to equip");
        return;
    }
    // Showing the equipped monster again changes nothing, so it writes nothing.
    if (GetData().DinoEquipId == id) return;
    GetData().DinoEquipId = id;
    VumSave::SaveVumConfig();
}

void DinoModels::UnlockAll() {
    // Declared before the loop so that it spans every Buy, each of which asks for its own save.
    const VumSave::WriteBatch oneWrite;
    for (const DinoConfig& c : DinoList())
        if (!IsBuy(c.Id)) Buy(c.Id);
}

bool DinoModels::IsUnlockAll() {
    const auto& owners = GetData().Owners;
    return owners && owners->size() == DinoList().size();
}
