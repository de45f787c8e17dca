#include "data/VumSave.h"

#include <algorithm>
#include <exception>
#include <set>
#include <vector>

#include "core/Constants.h"
#include "data/DinoModels.h"
#include "data/SaveTextCleaner.h"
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

// At most this many repair lines a start; the rest are counted in one more line.
constexpr size_t kMaxRepairLines = 10;
// The settings' name field takes this many code points.
constexpr size_t kUserNameLimit = 16;

// The first `limit` code points of UTF-8 text (the text is valid: the reader checked it).
std::string firstCodePoints(const std::string& text, size_t limit, size_t& count) {
    count = 0;
    size_t cut = text.size();
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (count == limit) cut = std::min(cut, i);
        ++count;
    }
    return text.substr(0, cut);
}

using Fixes = std::vector<std::string>;

void repairTexts(GameData& g, Fixes& fix) {
    if (g.UserName) {
        size_t length = 0;
        std::string bounded = firstCodePoints(*g.UserName, kUserNameLimit, length);
        if (length > kUserNameLimit) {
            fix.push_back("/GameData/UserName was " + std::to_string(length) +
                          " characters long; cut to the first " + std::to_string(kUserNameLimit));
            g.UserName = std::move(bounded);
        }
    }
    if (!g.CountryCode || g.CountryCode->empty()) return;
    std::string& code = *g.CountryCode;
    const bool letters = code.size() == 2 && std::all_of(code.begin(), code.end(), [](char c) {
                             return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                         });
    if (!letters) {
        fix.push_back("/GameData/CountryCode was not two letters (" + std::to_string(code.size()) +
                      " bytes); cleared, so the lookup runs again");
        g.CountryCode.reset();
    } else if (std::any_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
        for (char& c : code) c = static_cast<char>(c | 0x20);
        fix.push_back("/GameData/CountryCode was in capitals; set to '" + code + "'");
    }
}

// Keeps the first entry of each roster monster, in one pass; one line for all that went.
void repairOwners(DinoData& d, Fixes& fix) {
    if (!d.Owners) d.Owners.emplace();
    std::vector<DinoOwner>& owners = *d.Owners;
    std::set<int32_t> seen;
    size_t unknown = 0, repeats = 0;
    std::string first;
    auto kept = std::remove_if(owners.begin(), owners.end(), [&](const DinoOwner& o) {
        const bool known = DinoModels::GetDinoConfig(o.Id) != nullptr;
        if (known && seen.insert(o.Id).second) return false;
        ++(known ? repeats : unknown);
        if (first.empty())
            first = " (the first: monster " + std::to_string(o.Id) +
                    (known ? ", a repeat)" : ", not in the roster)");
        return true;
    });
    owners.erase(kept, owners.end());
    if (unknown + repeats > 0)
        fix.push_back("/DinoData/Owners: removed " + std::to_string(unknown) + " not in the roster and " +
                      std::to_string(repeats) + " repeating an owned monster" + first);
    if (owners.empty()) {
        owners.push_back(DinoOwner{0, 0, 0});
        seen.insert(0);
        fix.push_back("/DinoData/Owners held no monster; monster 0 added");
    }
    if (!seen.count(d.DinoEquipId)) {
        const int32_t equip = seen.count(0) ? 0 : owners.front().Id;
        fix.push_back("/DinoData/DinoEquipId was " + std::to_string(d.DinoEquipId) +
                      ", not an owned monster; set to " + std::to_string(equip));
        d.DinoEquipId = equip;
    }
}

// Brings a document that was stored before back within the limits the game relies on; every
// change is one line in fixes. A document that existed is never taken for a first run.
void repair(VumConfig& c, Fixes& fixes) {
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
    const int level = std::clamp(g.MaxLevel, 1, Constants::MaxLevel);
    if (level != g.MaxLevel) {
        fix("/GameData/MaxLevel was " + std::to_string(g.MaxLevel) + "; set to " + std::to_string(level));
        g.MaxLevel = level;
    }
    repairTexts(g, fixes);
    repairOwners(*c.DinoData, fixes);
}

// The stored document; a key holding no text (an empty one, or a number) is said in why.
std::string storedText(std::string& why) {
    std::string text = Prefs::getString(VumSave::Key);
    if (!text.empty() || !Prefs::hasKey(VumSave::Key)) return text;
    const int number = Prefs::getInt(VumSave::Key);
    why = number != 0 ? "a number, not a text" : "an empty text, or the number 0";
    return number != 0 ? std::to_string(number) : std::string();
}

void logRepairs(const Fixes& lines) {
    for (size_t i = 0; i < lines.size() && i < kMaxRepairLines; ++i) engine::logError("save: ", lines[i]);
    if (lines.size() > kMaxRepairLines)
        engine::logError("save: and ", lines.size() - kMaxRepairLines, " more repairs like these");
}

int batchDepth = 0;
bool batchDirty = false;

}  // namespace

void VumSave::LoadVumConfig() {
    // A key that holds no text held a document once: no first run over its settings.
    std::string unreadable;
    const std::string stored = storedText(unreadable);
    const bool existed = Prefs::hasKey(Key);
    auto doc = std::make_shared<::VumConfig>();
    Fixes skipped;
    if (unreadable.empty() && !stored.empty()) {
        try {
            const std::string cleaned = SaveTextCleaner::Clean(stored, skipped);
            Fixes wrong;
            *doc = JsonUtils::ParserDataFromJsonStringLenient<::VumConfig>(cleaned, wrong);
            for (const std::string& w : wrong) skipped.push_back(w + "; it takes its default");
        } catch (const std::exception& e) {
            unreadable = e.what();
            doc = std::make_shared<::VumConfig>();
        }
    }
    VumConfig = std::move(doc);
    InitData();
    if (!existed) return;

    Fixes fixes;
    repair(*VumConfig, fixes);
    if (skipped.empty() && fixes.empty() && unreadable.empty()) return;
    // The text as it was is kept before the repaired document replaces it, in one commit.
    Prefs::Batch batch;
    std::string aside;
    const bool kept = keepAside(stored, aside);
    const std::string where = kept ? "kept under '" + aside + "'" : "could not be kept under '" + aside + "'";
    if (!unreadable.empty()) {
        engine::logError("save: the stored document cannot be read (", unreadable, "); ", where,
                         ", starting a fresh one");
        skipped.clear();
    }
    skipped.insert(skipped.end(), fixes.begin(), fixes.end());
    logRepairs(skipped);
    if (unreadable.empty()) engine::logError("save: the document as stored is ", where);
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
