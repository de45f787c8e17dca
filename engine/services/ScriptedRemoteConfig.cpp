/*
 * Plays a remote configuration from fields the test sets: calls are recorded, and callbacks are
 * queued through FrameService.
 */
#include "engine/services/ScriptedRemoteConfig.h"

#include "engine/services/FrameService.h"

namespace engine {

ScriptedRemoteConfig::ScriptedRemoteConfig(Engine& engine) : engine_(engine) {
    FrameService::prepare(engine_);
}

void ScriptedRemoteConfig::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
    calls.push_back("checkAndFixDependencies");
    // The status is copied at the call, so changing `dependency` afterwards does not alter this
    // answer.
    FrameService::later(engine_, [done = std::move(done), status = dependency] { done(status); });
}

void ScriptedRemoteConfig::fetch(std::chrono::seconds cacheExpiration,
                                 std::function<void(FetchTaskState)> done) {
    calls.push_back("fetch " + std::to_string(cacheExpiration.count()));
    last_.status = LastFetchStatus::Pending;
    // Unlike the dependency status, fetchInfo and fetchTask are read when the answer runs; last_
    // is replaced before done, so the callback already sees the final lastFetch().
    FrameService::later(engine_, [this, done = std::move(done)] {
        last_ = fetchInfo;
        done(fetchTask);
    });
}

bool ScriptedRemoteConfig::activate() {
    calls.push_back("activate");
    values = fetchedValues;
    earlier = false;
    return true;
}

std::string ScriptedRemoteConfig::getString(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

}  // namespace engine
