/*
 * Turns a dependency status and a time point into readable text.
 */
#include "engine/services/RemoteConfigService.h"

#include <ctime>

namespace engine {

const char* dependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn when a new one is not handled.
    return "UnavailableOther";
}

std::string formatLocalTime(std::chrono::system_clock::time_point time) {
    const std::time_t secs = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    // localtime_r fills this local struct instead of a static one shared between threads.
    localtime_r(&secs, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

}  // namespace engine
