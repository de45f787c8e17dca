#pragma once
// The fuzz body for reading the save: any stored text loads into a document within the game's limits,
// and what is then saved reads back as itself. Aborts when that breaks (libFuzzer and the corpus
// replay test both report it).
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/Constants.h"
#include "core/JsonUtils.h"
#include "data/DinoModels.h"
#include "data/VumSave.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace fuzz {

inline void expect(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "save reading: %s\n", what);
    std::abort();
}

inline void readSave(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::Log::setQuiet(true);
        engine::Prefs::install(std::make_shared<engine::KeyValueStore>(":memory:"));
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Prefs::setString(VumSave::Key, text);
    VumSave::Unload();
    VumSave::LoadVumConfig();
    const VumConfig& doc = VumSave::Config();
    expect(doc.GameData && doc.DinoData && doc.LoginRewardData && doc.QuestData, "a sub-record is missing");
    if (!text.empty()) {
        expect(doc.IsFirst, "a stored document was taken for a first run");
        expect(doc.GameData->Meat >= 0, "negative meat");
        expect(doc.GameData->MaxLevel >= 1 && doc.GameData->MaxLevel <= Constants::MaxLevel,
               "level out of range");
        expect(DinoModels::IsBuy(doc.DinoData->DinoEquipId), "the equipped monster is not owned");
        expect(DinoModels::GetDinoConfig(doc.DinoData->DinoEquipId) != nullptr,
               "equipped monster not in the roster");
        const std::string name = doc.GameData->UserName.value_or("");
        expect(std::count_if(name.begin(), name.end(), [](char c) { return (c & 0xC0) != 0x80; }) <= 16,
               "a name past the name field's 16 characters");
        const std::string code = doc.GameData->CountryCode.value_or("");
        expect(code.empty() || (code.size() == 2 && std::islower(static_cast<unsigned char>(code[0])) &&
                                std::islower(static_cast<unsigned char>(code[1]))),
               "a country code that is not two lower-case letters");
    }
    // What the game saves reads back as itself, with nothing to repair.
    if (text.empty()) return;
    VumSave::SaveVumConfig();
    const std::string saved = engine::Prefs::getString(VumSave::Key);
    const int64_t commits = engine::Prefs::store()->commits();
    VumSave::Unload();
    VumSave::LoadVumConfig();
    expect(engine::Prefs::store()->commits() == commits, "a saved document needed repair when read back");
    expect(JsonUtils::ExportDataString(VumSave::Config()) == saved,
           "a saved document reads back differently");
    // The kept-aside copies would pile up over millions of inputs.
    for (const std::string& key : {VumSave::UnreadableKey, VumSave::UnreadableKey + "_2"})
        engine::Prefs::store()->remove(key);
}

}  // namespace fuzz
