#include "data/VumSave.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

using engine::Prefs;

namespace {

// The first key of the unreadable series that holds nothing yet.
std::string freeUnreadableKey() {
    if (!Prefs::hasKey(VumSave::UnreadableKey)) return VumSave::UnreadableKey;
    for (int n = 2;; ++n) {
        std::string key = VumSave::UnreadableKey + "_" + std::to_string(n);
        if (!Prefs::hasKey(key)) return key;
    }
}

int batchDepth = 0;
bool batchDirty = false;

}  // namespace

void VumSave::LoadVumConfig() {
    std::string stored = Prefs::getString(Key);
    auto doc = std::make_shared<::VumConfig>();
    if (!stored.empty()) {
        try {
            *doc = JsonUtils::ParserDataFromJsonString<::VumConfig>(stored);
        } catch (const std::exception& e) {
            std::string aside = freeUnreadableKey();
            if (Prefs::store()->setString(aside, stored))
                engine::logError("save: the stored document cannot be read (", e.what(), "); kept under '",
                                 aside, "', starting a fresh one");
            else
                engine::logError("save: the stored document cannot be read (", e.what(),
                                 ") and could not be kept under '", aside, "'; starting a fresh one");
            doc = std::make_shared<::VumConfig>();
        }
    }
    VumConfig = std::move(doc);
    InitData();
}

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
    if (--batchDepth > 0 || !batchDirty) return;
    batchDirty = false;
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

void VumSave::Unload() {
    VumConfig.reset();
}
