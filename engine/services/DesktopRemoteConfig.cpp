/*
 * Fetches a JSON file of settings over HTTP and serves its values as strings. Values pass through
 * three maps: a successful fetch fills fetched_, activate() lays that over kept_ to make active_,
 * and keep() copies an accepted active value into kept_ and the store, where the next start finds
 * it. getString reads active_ alone, so a fetch changes nothing the game sees until activate() is
 * called. One fetch runs at a time, and last_ records how it went.
 */
#include "engine/services/DesktopRemoteConfig.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/net/HttpService.h"
#include "engine/services/FrameService.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

DesktopRemoteConfig::Settings DesktopRemoteConfig::Settings::fromPrefs() {
    Settings s;
    s.url = Prefs::getString(kUrlKey);
    // One stored number replaces both limits: 2000 gives 2 s to connect and 2 s to read. Zero or a
    // negative number leaves the defaults of 3000 and 5000 ms.
    if (const int ms = Prefs::getInt(kTimeoutKey); ms > 0) {
        s.connectTimeout = std::chrono::milliseconds(ms);
        s.readTimeout = std::chrono::milliseconds(ms);
    }
    return s;
}

DesktopRemoteConfig::DesktopRemoteConfig(Engine& engine, Settings settings)
    : engine_(engine), settings_(std::move(settings)) {
    net::HttpService::of(engine_);
    // Done at construction because fetch() may first be called from a frame hook, where later()
    // would otherwise add a module during the walk.
    FrameService::prepare(engine_);
    loadEarlierValues();
}

void DesktopRemoteConfig::loadEarlierValues() {
    const std::string stored = Prefs::getString(kValuesKey);
    if (stored.empty()) return;
    try {
        const Json j = Json::parse(stored);
        Values values;
        // Read into a local map first, so a value that is not a string throws before kept_ or
        // active_ changes.
        for (const auto& [key, value] : j.at("values").items()) values[key] = value.get<std::string>();
        kept_ = std::move(values);
        active_ = kept_;
        earlier_ = !active_.empty();
        last_.fetchTime =
            std::chrono::system_clock::time_point(std::chrono::seconds(j.at("fetch_time").get<int64_t>()));
    } catch (const Json::exception& e) {
        logError("remote config: the stored values (", kValuesKey,
                 ") cannot be read and are ignored: ", e.what());
    }
}

void DesktopRemoteConfig::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // The store keeps the activated values between runs; without it the service has nothing to stand on.
    const DependencyStatus status =
        Prefs::store() ? DependencyStatus::Available : DependencyStatus::UnavailableMissing;
    if (status != DependencyStatus::Available) logError("remote config: no key-value store is installed");
    FrameService::later(engine_, [done = std::move(done), status] {
        if (done) done(status);
    });
}

void DesktopRemoteConfig::fetch(std::chrono::seconds cacheExpiration,
                                std::function<void(FetchTaskState)> done) {
    const auto now = std::chrono::system_clock::now();
    // An expiration of zero skips this check. With 3600 s, a success 600 s ago answers Completed
    // at the next service step, sends no request and leaves fetched_ as it is.
    if (cacheExpiration.count() > 0 && last_.status == LastFetchStatus::Success &&
        now - last_.fetchTime < cacheExpiration) {
        FrameService::later(engine_, [done = std::move(done)] { done(FetchTaskState::Completed); });
        return;
    }
    if (fetching_) {
        // The running fetch stays the latest; this one fails on its own.
        FrameService::later(engine_, [done = std::move(done)] { done(FetchTaskState::Faulted); });
        return;
    }
    if (settings_.url.empty()) {
        // The usual case on a machine nobody pointed at a file: not an error, but not a fetch either.
        last_.status = LastFetchStatus::Failure;
        last_.reason = FetchFailureReason::Error;
        last_.error = std::string("no address is set (") + kUrlKey + ")";
        log("remote config: ", last_.error, "; nothing to fetch");
        FrameService::later(engine_, [done = std::move(done)] { done(FetchTaskState::Faulted); });
        return;
    }
    last_.status = LastFetchStatus::Pending;
    last_.reason = FetchFailureReason::None;
    last_.error.clear();
    fetching_ = true;
    net::HttpRequest request;
    request.url = settings_.url;
    request.connectTimeout = std::chrono::duration<float>(settings_.connectTimeout).count();
    request.readTimeout = std::chrono::duration<float>(settings_.readTimeout).count();
    request.maxBytes = settings_.maxBytes;
    // The request can outlast the service. The callback holds a raw this, so it goes on to
    // finish() only while alive_ still exists; otherwise done is not called.
    std::weak_ptr<bool> alive = alive_;
    net::HttpService::of(engine_).send(std::move(request),
                                       [this, alive, done = std::move(done)](const net::HttpResponse& r) {
                                           if (alive.lock()) finish(r, done);
                                       });
}

void DesktopRemoteConfig::fail(const std::string& why) {
    last_.status = LastFetchStatus::Failure;
    last_.reason = FetchFailureReason::Error;
    last_.error = why;
    logError("remote config: fetch from '", settings_.url, "' failed: ", why);
}

void DesktopRemoteConfig::finish(const net::HttpResponse& result,
                                 const std::function<void(FetchTaskState)>& done) {
    // Cleared before done runs, so that done may itself start the next fetch.
    fetching_ = false;
    Values values;
    std::string error = result.error;
    if (result.ok && !parseFile(result.body, values, error))
        error = "the file is not a remote configuration: " + error;
    if (!result.ok || !error.empty()) {
        fail(error);
        if (done) done(FetchTaskState::Faulted);
        return;
    }
    // Reached only with a file that parsed; a failed fetch leaves earlier fetched values waiting
    // for activate().
    fetched_ = std::move(values);
    hasFetched_ = true;
    last_.status = LastFetchStatus::Success;
    last_.reason = FetchFailureReason::None;
    last_.fetchTime = std::chrono::system_clock::now();
    if (done) done(FetchTaskState::Completed);
}

bool DesktopRemoteConfig::activate() {
    if (!hasFetched_) return false;
    // Rebuilt from kept_, not from the previous active_, so values that were activated but never
    // kept drop out. With kept a=1, b=2 and fetched b=3, the result is a=1, b=3.
    active_ = kept_;
    for (const auto& [key, value] : fetched_) active_[key] = value;
    hasFetched_ = false;
    earlier_ = false;
    return true;
}

void DesktopRemoteConfig::keep(const std::string& key) {
    auto it = active_.find(key);
    if (it == active_.end()) return;
    kept_[key] = it->second;
    // The whole kept map is written each time, with the fetch time in whole seconds, the form
    // loadEarlierValues reads back.
    Json stored = {
        {"fetch_time",
         std::chrono::duration_cast<std::chrono::seconds>(last_.fetchTime.time_since_epoch()).count()},
        {"values", Json(kept_)}};
    Prefs::setString(kValuesKey, stored.dump());
}

std::string DesktopRemoteConfig::getString(const std::string& key) const {
    auto it = active_.find(key);
    return it == active_.end() ? std::string() : it->second;
}

bool DesktopRemoteConfig::parseFile(const std::string& text, Values& out, std::string& error) {
    Json j;
    try {
        // Only the top level matters: anything nested deeper is dropped while reading, however deep.
        j = Json::parse(text, [](int depth, Json::parse_event_t, Json&) { return depth <= 1; });
    } catch (const Json::exception& e) {
        error = e.what();
        return false;
    }
    if (!j.is_object()) {
        error = "it holds " + jsonTypeName(j) + ", not an object";
        return false;
    }
    // Cleared only once the text is known to be an object, so a failed parse leaves the caller's
    // map untouched.
    out.clear();
    for (const auto& [key, value] : j.items()) {
        // A nested object or array arrives here already emptied by the parse filter and is refused
        // by its type. The number 45 becomes "45"; true and null are refused.
        if (value.is_string())
            out[key] = value.get<std::string>();
        else if (value.is_number())
            out[key] = value.dump();
        else
            logError("remote config: '", key, "' holds ", jsonTypeName(value),
                     ", not a string or a number; ignored");
    }
    return true;
}

}  // namespace engine
