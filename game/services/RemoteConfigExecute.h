#pragma once
// Brings up the platform's backend services at start: the dependency check, analytics collection,
// push messaging and one fetch of remote configuration per launch. Of the remote values,
// "time_show_inter" goes to the ad capping (OnTimeCappingInter) and "rate_level" to the store.
// A value that is not a whole number, or lies outside the range set on the object, is refused
// with an "Error: " line, and the values after it are not applied in that run.
//
// The fetch may end after its scene has gone (the splash is short): what it brings is applied by
// the static part, which needs no object.
//
// Content: {"type": "RemoteConfigExecute", "MinTimeShowInter": 0, "MaxTimeShowInter": 600,
//           "MinRateLevel": 1, "MaxRateLevel": 70}
#include <functional>
#include <optional>
#include <string>

#include "core/SingletonGame.h"
#include "engine/services/AdService.h"
#include "engine/services/MessagingService.h"
#include "engine/services/RemoteConfigService.h"
#include "services/RemoteData.h"

class RemoteConfigExecute : public Tavrik::SingletonGame<RemoteConfigExecute> {
public:
    static constexpr const char* KeyTimeShowInter = "time_show_inter";
    static constexpr const char* KeyRateLevel = "rate_level";

    // The accepted ranges of the remote values.
    int MinTimeShowInter = 0;
    int MaxTimeShowInter = 600;
    int MinRateLevel = 1;
    int MaxRateLevel = 70;

    engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;
    static inline bool isServicesInitialized = false;
    // The remote capping time in seconds.
    static inline engine::AdEvent<int> OnTimeCappingInter;
    static inline std::optional<::RemoteData> RemoteData;

    void onCreate() override;

    void InitRemote();
    void InitializeServices();
    void FetchDataAsync();
    static void FetchComplete(engine::FetchTaskState task);
    static void DisplayData();
    void OnMessageReceived(const engine::PushMessage& message);
    void OnTokenReceived(const std::string& token);

    // Subscribes to OnTimeCappingInter; a subscriber that comes after this run's value arrived (the
    // capping of a later scene) hears it at once.
    static engine::AdSubscription SubscribeTimeCappingInter(std::function<void(int)> handler);
    // Forgets this run's values and start-up (a new run of the program).
    static void Unload();

private:
    struct Limits {
        int minTimeShowInter, maxTimeShowInter, minRateLevel, maxRateLevel;
    };
    static inline Limits _limits{0, 600, 1, 70};
    static inline std::optional<int> _timeShowInter;
    engine::AdSubscription _tokenSubscription;
    engine::AdSubscription _messageSubscription;
};
