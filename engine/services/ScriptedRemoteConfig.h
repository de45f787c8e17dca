#pragma once
// A remote configuration for tests: the dependency check, the fetch's end and what lastFetch()
// reports afterwards are set by the test; answers arrive with a later frame like a real
// service's. activate() makes `fetchedValues` current.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/RemoteConfigService.h"

namespace engine {

class Engine;

class ScriptedRemoteConfig : public RemoteConfigService {
public:
    explicit ScriptedRemoteConfig(Engine& engine);

    DependencyStatus dependency = DependencyStatus::Available;
    FetchTaskState fetchTask = FetchTaskState::Completed;
    FetchInfo fetchInfo{LastFetchStatus::Success, FetchFailureReason::None, {}, {}, {}};
    std::map<std::string, std::string> fetchedValues;
    std::map<std::string, std::string> values;  // current
    bool earlier = false;
    std::vector<std::string> calls;  // "checkAndFixDependencies", "fetch 0", "activate", "keep key"

    std::string libraryName() const override { return "Scripted"; }
    void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void fetch(std::chrono::seconds cacheExpiration, std::function<void(FetchTaskState)> done) override;
    FetchInfo lastFetch() const override { return last_; }
    bool activate() override;
    bool hasEarlierValues() const override { return earlier; }
    void keep(const std::string& key) override { calls.push_back("keep " + key); }
    std::string getString(const std::string& key) const override;

private:
    Engine& engine_;
    FetchInfo last_;
};

}  // namespace engine
