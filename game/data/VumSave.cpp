/*
 * Owns the one save document in memory and moves it between the preferences and the game. Config
 * loads it on first use; loading parses the stored text, fills in absent records, repairs bad
 * values and, if anything had to change, keeps the old text under another key before saving.
 * Setters change the document in place and call SaveVumConfig, which writes it whole. While a
 * WriteBatch is open, saves only leave a mark, and the outermost batch writes once at its end.
 */
#include "data/VumSave.h"

#include <algorithm>
#include <exception>
#include <set>
#include <vector>

#include "core/Constants.h"
#include "data/DinoModels.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

using engine::Prefs;

namespace {

// The first key of the unreadable series that holds nothing yet.
std::string freeUnreadableKey() {
    // The series runs through the plain key, then _2, _3 and so on, so an earlier kept copy is not
    // overwritten.
    if (!Prefs::hasKey(VumSave::UnreadableKey)) return VumSave::UnreadableKey;
    for (int n = 2;; ++n) {
        std::string key = VumSave::UnreadableKey + "_" + std::to_string(n);
        if (!Prefs::hasKey(key)) return key;
    }
}

// Copies the stored text aside before anything replaces it; false when even that failed.
bool keepAside(const std::string& stored, std::string& where) {
    where = freeUnreadableKey();
    // The key is filled in before the write, so the caller's log can name it even on failure.
    return Prefs::store() && Prefs::store()->setString(where, stored);
}

// Brings a document that was stored before back within the limits the game relies on; every
// change is one line in fixes. A document that existed is never taken for a first run.
void repair(VumConfig& c, std::vector<std::string>& fixes) {
    auto fix = [&](const std::string& what) { fixes.push_back(what); };
    if (!c.IsFirst) {
        c.IsFirst = true;
        fix("/IsFirst was false in a stored document; set to true (the first-run defaults do not run again)");
    }
    if (!c.IsSecond && Prefs::hasKey("fps_rate")) {
        c.IsSecond = true;
        fix("/IsSecond was false but the frame rate is set; set to true");
    }
    GameData& g = *c.GameData;
    if (g.Meat < 0) {
        fix("/GameData/Meat was " + std::to_string(g.Meat) + "; set to 0");
        g.Meat = 0;
    }
    // The level is held between 1 and Constants::MaxLevel, so a stored 0 becomes 1.
    const int level = std::clamp(g.MaxLevel, 1, Constants::MaxLevel);
    if (level != g.MaxLevel) {
        fix("/GameData/MaxLevel was " + std::to_string(g.MaxLevel) + "; set to " + std::to_string(level));
        g.MaxLevel = level;
    }
    DinoData& d = *c.DinoData;
    if (!d.Owners) d.Owners.emplace();
    std::vector<DinoOwner>& owners = *d.Owners;
    std::set<int32_t> seen;
    for (size_t i = 0; i < owners.size();) {
        const int32_t id = owners[i].Id;
        const bool known = DinoModels::GetDinoConfig(id) != nullptr;
        // An unknown id never enters the set, and a second insert of the same id fails, so the
        // first entry of a repeated monster survives.
        if (known && seen.insert(id).second) {
            ++i;
            continue;
        }
        fix("/DinoData/Owners/" + std::to_string(i) + " (monster " + std::to_string(id) + ") " +
            (known ? "repeats an owned monster" : "is not in the roster") + "; removed");
        // The index stays put, since the next entry slides into this place. Positions in the
        // messages therefore refer to the list as already shortened.
        owners.erase(owners.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (owners.empty()) {
        owners.push_back(DinoOwner{0, 0, 0});
        seen.insert(0);
        fix("/DinoData/Owners held no monster; monster 0 added");
    }
    // By now the set holds exactly the ids still owned. If the equipped one is not among them,
    // monster 0 is preferred, otherwise the first owned.
    if (!seen.count(d.DinoEquipId) || !DinoModels::GetDinoConfig(d.DinoEquipId)) {
        const int32_t equip = std::any_of(owners.begin(), owners.end(), [](const DinoOwner& o) { return o.Id == 0; })
                                  ? 0
                                  : owners.front().Id;
        fix("/DinoData/DinoEquipId was " + std::to_string(d.DinoEquipId) + ", not an owned monster; set to " +
            std::to_string(equip));
        d.DinoEquipId = equip;
    }
}

int batchDepth = 0;
bool batchDirty = false;

}  // namespace

void VumSave::LoadVumConfig() {
    const std::string stored = Prefs::getString(Key);
    auto doc = std::make_shared<::VumConfig>();
    std::vector<std::string> skipped;
    bool unreadable = false;
    if (!stored.empty()) {
        try {
            *doc = JsonUtils::ParserDataFromJsonStringLenient<::VumConfig>(stored, skipped);
        } catch (const std::exception& e) {
            skipped = {std::string("the whole document: ") + e.what()};
            unreadable = true;
            // Starts from an empty document. The repair below still sets IsFirst, because stored
            // text, even unreadable, means this is no first run.
            doc = std::make_shared<::VumConfig>();
        }
    }
    // Must come before InitData, which goes through Config: with no document set, Config would
    // call this method again without end.
    VumConfig = std::move(doc);
    InitData();
    // A first run has nothing to repair or keep, and nothing is written yet.
    if (stored.empty()) return;

    std::vector<std::string> fixes;
    repair(*VumConfig, fixes);
    // A document that needed no change is not written back.
    if (skipped.empty() && fixes.empty()) return;
    // The text as it was is kept before the repaired document replaces it, in one commit.
    Prefs::Batch batch;
    std::string aside;
    const bool kept = keepAside(stored, aside);
    if (unreadable)
        engine::logError("save: the stored document cannot be read (", skipped.front(), "); ",
                         kept ? "kept under '" + aside + "'" : "could not be kept under '" + aside + "'",
                         ", starting a fresh one");
    else
        for (const std::string& s : skipped) engine::logError("save: ", s, "; it takes its default");
    for (const std::string& f : fixes) engine::logError("save: ", f);
    if (!unreadable)
        engine::logError("save: the document as stored is ", kept ? "kept under '" + aside + "'" : "could not be kept aside");
    SaveVumConfig();
}

// Fills in only absent records, so loaded ones keep their contents. The new lists start present
// but empty.
void VumSave::InitData() {
    ::VumConfig& c = Config();
    if (!c.GameData) c.GameData = std::make_shared<::GameData>();
    if (!c.DinoData) {
        c.DinoData = std::make_shared<::DinoData>();
        c.DinoData->Owners.emplace();
    }
    if (!c.LoginRewardData) {
        c.LoginRewardData = std::make_shared<::LoginRewardData>();
        c.LoginRewardData->DayOwners.emplace();
    }
    if (!c.QuestData) {
        c.QuestData = std::make_shared<::QuestData>();
        c.QuestData->Owners.emplace();
    }
}

void VumSave::SaveVumConfig() {
    // The document in memory is already changed; only the write waits for the batch.
    if (batchDepth > 0) {
        batchDirty = true;
        return;
    }
    Prefs::setString(Key, JsonUtils::ExportDataString(Config()));
}

VumSave::WriteBatch::WriteBatch() {
    ++batchDepth;
}

VumSave::WriteBatch::~WriteBatch() {
    // Batches nest: an inner one ending at depth 1 leaves the write to the outer one. Without a
    // save request in between, nothing is written.
    if (--batchDepth > 0 || !batchDirty) return;
    batchDirty = false;
    // The depth is 0 here, so this call writes instead of setting the mark again.
    SaveVumConfig();
}

void VumSave::SetFirst() {
    Config().IsFirst = true;
    SaveVumConfig();
}

void VumSave::SetSecond() {
    Config().IsSecond = true;
    SaveVumConfig();
}

::VumConfig& VumSave::Config() {
    if (!VumConfig) LoadVumConfig();
    return *VumConfig;
}

// Drops the document without saving; the next Config call loads it from the store again.
// References taken from Config before this must not be used afterwards.
void VumSave::Unload() {
    VumConfig.reset();
}
