// Saving the save document after a change: writing it as JSON (a few hundred bytes) and storing it
// through the SQLite store with a durable commit, as every model change does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "core/JsonUtils.h"
#include "data/DinoModels.h"
#include "data/GameModels.h"
#include "data/VumSave.h"
#include "engine/store/KeyValueStore.h"

namespace {

// A store in a fresh temporary folder, holding a played-in document: a few monsters, quests, days.
class StoredDocument {
public:
    StoredDocument() {
        dir_ = std::filesystem::temp_directory_path() /
               ("chomp-bench-save-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        engine::Prefs::install(std::make_shared<engine::KeyValueStore>((dir_ / "prefs.db").string()));
        VumSave::Unload();
        VumSave::LoadVumConfig();
        GameModels::SetMaxLevel();
        GameModels::SetUserName("Player");
        for (int id : {0, 1, 5, 3, 16}) DinoModels::Buy(id);
        DinoModels::Upgrade(GameEnum::DinoUpgradeType::Power, 16);
        GameModels::SetMeat(123456);
        VumSave::Config().QuestData->Owners = std::vector<QuestOwner>{{0, 120, 2}, {3, 9, 0}, {7, 1, 1}};
        VumSave::Config().LoginRewardData->DayOwners = std::vector<int32_t>{0, 1, 2};
        VumSave::SetFirst();
        VumSave::SetSecond();
    }
    ~StoredDocument() {
        VumSave::Unload();
        engine::Prefs::install(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

void BM_SaveDocumentThroughStore(benchmark::State& state) {
    StoredDocument doc;
    state.counters["bytes"] = static_cast<double>(engine::Prefs::getString(VumSave::Key).size());
    int meat = 0;
    for (auto _ : state) {
        GameModels::SetMeat(++meat % 2 ? 10 : -10);  // a change and its whole-document save
    }
}
BENCHMARK(BM_SaveDocumentThroughStore)->Unit(benchmark::kMicrosecond);

void BM_WriteDocumentJson(benchmark::State& state) {
    StoredDocument doc;
    for (auto _ : state) benchmark::DoNotOptimize(JsonUtils::ExportDataString(VumSave::Config()));
}
BENCHMARK(BM_WriteDocumentJson)->Unit(benchmark::kMicrosecond);

void BM_ReadDocumentJson(benchmark::State& state) {
    StoredDocument doc;
    const std::string text = engine::Prefs::getString(VumSave::Key);
    for (auto _ : state) benchmark::DoNotOptimize(JsonUtils::ParserDataFromJsonString<VumConfig>(text));
}
BENCHMARK(BM_ReadDocumentJson)->Unit(benchmark::kMicrosecond);

}  // namespace
