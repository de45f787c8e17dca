/*
 * Brings two remotely configured values into the game: the time between interstitials and the
 * rating level. On creation the limits are copied and a default rating level is saved, then the
 * service checks its dependencies; only if they are available are messaging and the fetch started.
 * FetchComplete decides whether there are values to use, and DisplayData checks them against the
 * limits, keeps the accepted ones and passes them on. The accepted time is also remembered, so
 * components created after the fetch still receive it.
 */
#include "services/RemoteConfigExecute.h"

#include <charconv>
#include <exception>
#include <stdexcept>

#include "data/GameSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsService.h"
#include "engine/store/KeyValueStore.h"

CHOMP_COMPONENT(RemoteConfigExecute, "RemoteConfigExecute") {
    type.field("MinTimeShowInter", &RemoteConfigExecute::MinTimeShowInter)
        .field("MaxTimeShowInter", &RemoteConfigExecute::MaxTimeShowInter)
        .field("MinRateLevel", &RemoteConfigExecute::MinRateLevel)
        .field("MaxRateLevel", &RemoteConfigExecute::MaxRateLevel);
}

namespace {

// Returns null both when no engine is running and when the engine has no such service, so callers
// need a single check.
engine::RemoteConfigService* remoteConfig() {
    engine::Engine* e = engine::Engine::currentOrNull();
    return e ? e->service<engine::RemoteConfigService>() : nullptr;
}

// A decimal integer, surrounding blanks allowed; throws for anything else and outside [min, max].
int parseValue(const char* key, const std::string& text, int min, int max) {
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    // Text made only of blanks becomes an empty string here and is rejected below; substr with
    // npos as its start would throw a less helpful error.
    const std::string digits = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    // std::from_chars accepts a minus sign but no plus, so a leading plus is stepped over: " +45 "
    // is trimmed to "+45" and read as 45. A lone "+" is not skipped and fails as no number.
    const char* begin = digits.data() + (digits.size() > 1 && digits[0] == '+' ? 1 : 0);
    const char* end = digits.data() + digits.size();
    int value = 0;
    const auto [stop, ec] = std::from_chars(begin, end, value);
    // Parsing must reach the end, so "12x" is refused here. A number too large for int passes this
    // test, because it is a whole number, and is reported as out of range below.
    if (digits.empty() || (ec != std::errc() && ec != std::errc::result_out_of_range) || stop != end)
        throw std::invalid_argument(std::string(key) + " '" + text + "' is not a whole number");
    // The overflow test is needed beside the limits: from_chars leaves value at 0 on overflow,
    // which limits that include 0 would accept.
    if (ec == std::errc::result_out_of_range || value < min || value > max)
        throw std::out_of_range(std::string(key) + " " + digits + " is outside " + std::to_string(min) +
                                ".." + std::to_string(max));
    return value;
}

}  // namespace

void RemoteConfigExecute::onCreate() {
    MonoBase::onCreate();
    // Copied from the component's fields before any fetch can start, because DisplayData runs
    // without an object and reads the limits from here.
    _limits = {MinTimeShowInter, MaxTimeShowInter, MinRateLevel, MaxRateLevel};
    // Comes before the service check, so the default rating level is saved even where there is no
    // remote configuration.
    InitRemote();
    engine::RemoteConfigService* service = remoteConfig();
    if (!service) return;  // tools and tests without the platform's services
    // The answer can arrive after the scene has ended, so the callback holds a Ref and tests it
    // before use instead of capturing this.
    service->checkAndFixDependencies(
        [self = engine::Ref<RemoteConfigExecute>(this)](engine::DependencyStatus status) {
            if (!self) {
                engine::logError(
                    "RemoteConfigExecute: the scene ended before the dependency check; no services this run");
                return;
            }
            self->dependencyStatus = status;
            if (status == engine::DependencyStatus::Available) {
                self->InitializeServices();
                return;
            }
            engine::RemoteConfigService* s = remoteConfig();
            engine::logError("Could not resolve all ", s ? s->libraryName() : std::string("service"),
                             " dependencies: ", engine::dependencyStatusName(status));
        });
}

// Writes rating level 5 to the save on each creation, replacing one stored by an earlier run,
// until DisplayData accepts a remote value.
void RemoteConfigExecute::InitRemote() {
    try {
        RemoteData.emplace();
        RemoteData->RateLevel = 5;
        GameSave::SaveRateLevel(RemoteData->RateLevel);
    } catch (const std::exception& e) {
        engine::log(e.what());
    }
}

void RemoteConfigExecute::InitializeServices() {
    engine::Engine& e = engine();
    engine::log("Enabling data collection.");
    if (auto* analytics = e.service<engine::AnalyticsService>()) analytics->setCollectionEnabled(true);
    engine::RemoteConfigService* service = remoteConfig();
    engine::log(service ? service->libraryName() : std::string(), " Messaging Initialized");
    // Both handlers are in place before registerForMessages, so a token or message raised during
    // that call is not lost.
    if (auto* messaging = e.service<engine::MessagingService>()) {
        _messageSubscription = messaging->messageReceived.subscribe(
            [this](const engine::PushMessage& m) { OnMessageReceived(m); });
        _tokenSubscription =
            messaging->tokenReceived.subscribe([this](const std::string& t) { OnTokenReceived(t); });
        messaging->registerForMessages();
    }
    FetchDataAsync();
    isServicesInitialized = true;
}

void RemoteConfigExecute::FetchDataAsync() {
    engine::log("Fetching data...");
    // The callback captures nothing, so a result that arrives after the scene has ended touches no
    // destroyed component.
    if (engine::RemoteConfigService* service = remoteConfig())
        service->fetch(std::chrono::seconds(0), [](engine::FetchTaskState task) { FetchComplete(task); });
}

void RemoteConfigExecute::FetchComplete(engine::FetchTaskState task) {
    // The task state is only logged; what happens next depends on the status of the service's last
    // fetch.
    switch (task) {
        case engine::FetchTaskState::Canceled:
            engine::log("Fetch canceled.");
            break;
        case engine::FetchTaskState::Faulted:
            engine::log("Fetch encountered an error.");
            break;
        case engine::FetchTaskState::Completed:
            engine::log("Fetch completed successfully!");
            break;
    }
    engine::RemoteConfigService* service = remoteConfig();
    if (!service) return;
    const engine::FetchInfo info = service->lastFetch();
    switch (info.status) {
        case engine::LastFetchStatus::Success:
            // Activation comes before DisplayData, which reads the values from the service.
            service->activate();
            engine::log("Remote data loaded and ready (last fetch time ",
                        engine::formatLocalTime(info.fetchTime), ").");
            DisplayData();
            break;
        case engine::LastFetchStatus::Failure:
            if (info.reason == engine::FetchFailureReason::Throttled) {
                engine::log("Fetch throttled until ", engine::formatLocalTime(info.throttledEndTime));
            } else if (info.reason == engine::FetchFailureReason::Error) {
                engine::log("Fetch failed for unknown reason");
                // Offline, say: the values a fetch of an earlier run brought are better than none.
                if (service->hasEarlierValues()) {
                    engine::log("Using the remote values of an earlier run.");
                    DisplayData();
                }
            }
            break;
        case engine::LastFetchStatus::Pending:
            engine::log("Latest Fetch call still pending.");
            break;
        case engine::LastFetchStatus::None:
            break;
    }
}

void RemoteConfigExecute::DisplayData() {
    engine::RemoteConfigService* service = remoteConfig();
    if (!service) return;
    // Unload may have cleared the data while a fetch was under way, so it is created again here.
    if (!RemoteData) RemoteData.emplace();
    // The values accepted and kept, and the rating level, reach the store in one commit.
    engine::Prefs::Batch batch;
    // One try covers both values, and the time comes first. If the time is refused, the rating
    // level is not read into the game; if only the rating level is refused, the accepted time
    // stays.
    try {
        const std::string timeShowInter = service->getString(KeyTimeShowInter);
        const std::string rateLevel = service->getString(KeyRateLevel);
        // An empty string means no value was supplied: the current one stays and no error is
        // logged.
        if (!timeShowInter.empty()) {
            engine::log("TIME SHOW INTER: ", timeShowInter);
            // Parsed before anything is stored, so a refused value is neither remembered, kept by
            // the service nor sent to subscribers.
            const int seconds = parseValue(KeyTimeShowInter, timeShowInter, _limits.minTimeShowInter,
                                           _limits.maxTimeShowInter);
            RemoteData->TimeShowInter = seconds;
            _timeShowInter = seconds;
            service->keep(KeyTimeShowInter);
            OnTimeCappingInter.invoke(seconds);
        }
        if (!rateLevel.empty()) {
            engine::log("RATE: ", rateLevel);
            const int level = parseValue(KeyRateLevel, rateLevel, _limits.minRateLevel, _limits.maxRateLevel);
            RemoteData->RateLevel = level;
            service->keep(KeyRateLevel);
            GameSave::SaveRateLevel(level);
        }
    } catch (const std::exception& e) {
        engine::logError("Error: ", e.what());
    }
}

// The game has nothing to do with pushed messages or the token yet; the service records the token.
void RemoteConfigExecute::OnMessageReceived(const engine::PushMessage&) {}
void RemoteConfigExecute::OnTokenReceived(const std::string&) {}

// Hands over a time that was already accepted before subscribing to later ones. If 45 arrived in
// an earlier scene, an AdsCapping created afterwards with IsRemote set gets 45 at once; without
// this it would stay on the Time of its content.
engine::AdSubscription RemoteConfigExecute::SubscribeTimeCappingInter(std::function<void(int)> handler) {
    if (_timeShowInter && handler) handler(*_timeShowInter);
    return OnTimeCappingInter.subscribe(std::move(handler));
}

// Forgets the accepted time too, so new subscribers receive nothing until DisplayData accepts
// another. Existing subscriptions and the limits are left as they are.
void RemoteConfigExecute::Unload() {
    RemoteData.reset();
    _timeShowInter.reset();
    isServicesInitialized = false;
}
