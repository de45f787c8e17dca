#pragma once
// The desktop remote configuration: the values come from a JSON file served over HTTP at an
// address that is a setting of the store, fetched off the main thread with timeouts and a size cap.
// The file is one object whose values are strings or numbers:
//   {"time_show_inter": 45, "rate_level": "7"}
// Numbers become their decimal text; values of another type are refused with a log line; a file
// that is not such an object fails the fetch. The values the game accepts (keep) are kept in the
// store, so that a later start (without network, say) begins with them; a refused value, or a key
// a fetch leaves out, never replaces a kept one.
//
// Settings (the store): "remote_config_url" (no address: every fetch fails), and
// "remote_config_timeout_ms" (connection and answer timeout; default 3000 and 5000 ms).
#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/net/HttpResponse.h"
#include "engine/services/RemoteConfigService.h"

namespace engine {

class Engine;

class DesktopRemoteConfig : public RemoteConfigService {
public:
    static constexpr const char* kUrlKey = "remote_config_url";
    static constexpr const char* kTimeoutKey = "remote_config_timeout_ms";
    // The kept values and the time of the fetch that brought the latest, one JSON text:
    // {"fetch_time": s, "values": {..}}.
    static constexpr const char* kValuesKey = "remote_config_values";

    struct Settings {
        std::string url;
        std::chrono::milliseconds connectTimeout{3000};
        std::chrono::milliseconds readTimeout{5000};  // with the connection's, the longest a fetch takes
        size_t maxBytes = 64 * 1024;
        // From the store's settings above.
        static Settings fromPrefs();
    };

    // Fetches on the engine's HTTP worker (made here if it is not yet).
    DesktopRemoteConfig(Engine& engine, Settings settings);

    std::string libraryName() const override { return "Desktop"; }
    void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void fetch(std::chrono::seconds cacheExpiration, std::function<void(FetchTaskState)> done) override;
    FetchInfo lastFetch() const override { return last_; }
    bool activate() override;
    bool hasEarlierValues() const override { return earlier_; }
    void keep(const std::string& key) override;
    std::string getString(const std::string& key) const override;

    const Settings& settings() const { return settings_; }

    using Values = std::map<std::string, std::string>;
    // Reads a remote configuration file into values; false with the reason for a file that is not
    // a JSON object. Values of a wrong type are left out, each with a log line.
    static bool parseFile(const std::string& text, Values& out, std::string& error);

private:
    void finish(const net::HttpResponse& result, const std::function<void(FetchTaskState)>& done);
    void fail(const std::string& why);
    void loadEarlierValues();

    Engine& engine_;
    Settings settings_;
    Values active_;
    Values fetched_;
    Values kept_;
    bool hasFetched_ = false;
    bool earlier_ = false;
    FetchInfo last_;
    bool fetching_ = false;
    // The answer of a fetch finds out through this whether the service still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
