#pragma once
// The remote configuration service of the platform, with the dependency check that gates the
// platform's backend services. Modelled on the phone's: values are strings by key; a fetch brings
// new values, activate() makes the fetched ones current (and keeps them for later runs); the
// outcome of the latest fetch is read from lastFetch(). Callbacks arrive on the main thread, never
// from inside the call that started the work.
//
// Implementations: DesktopRemoteConfig (a JSON file over HTTP), ScriptedRemoteConfig (tests).
#include <chrono>
#include <functional>
#include <string>

namespace engine {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailableOther
};
const char* dependencyStatusName(DependencyStatus status);

// How the asynchronous fetch ended, as a task reports it.
enum class FetchTaskState { Completed, Faulted, Canceled };

enum class LastFetchStatus { None, Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };

struct FetchInfo {
    LastFetchStatus status = LastFetchStatus::None;
    FetchFailureReason reason = FetchFailureReason::None;
    std::chrono::system_clock::time_point fetchTime{};         // when the latest successful fetch ended
    std::chrono::system_clock::time_point throttledEndTime{};  // throttled: when fetching may resume
    std::string error;                                         // failure: what went wrong
};

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    // The name of the backend, for log lines ("Desktop").
    virtual std::string libraryName() const = 0;
    // Checks (and where it can, fixes) what the backend services need; the answer comes later.
    virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;

    // Fetches anew when the values held are older than cacheExpiration (zero: always).
    virtual void fetch(std::chrono::seconds cacheExpiration, std::function<void(FetchTaskState)> done) = 0;
    // How the latest fetch went (None before the first).
    virtual FetchInfo lastFetch() const = 0;
    // Makes the fetched values current (over the kept ones, for the keys a fetch did not bring);
    // false when there was nothing new to activate.
    virtual bool activate() = 0;
    // The game accepted the current value of key: it is kept for later runs. A value the game
    // refuses is never kept, so a bad fetch cannot replace a good value of an earlier one.
    virtual void keep(const std::string& key) = 0;
    // Values activated in an earlier run of the program are current before any fetch of this one.
    virtual bool hasEarlierValues() const = 0;
    // The current value of a key; "" when it has none.
    virtual std::string getString(const std::string& key) const = 0;
};

// "2026-12-24 10:41:04" in local time, as log lines show fetch and throttling times.
std::string formatLocalTime(std::chrono::system_clock::time_point time);

}  // namespace engine
