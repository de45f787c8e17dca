#pragma once
// Starts the attribution service when its object is created, with the developer key set on the
// object. The events themselves are sent by the ads and the win popup.
//
// Content: {"type": "AttributionManager", "Key": "", "IOSAppID": ""}
#include <string>

#include "engine/core/Component.h"

class AttributionManager : public engine::Component {
public:
    std::string Key;       // the attribution developer key (build configuration)
    std::string IOSAppID;  // not used on this platform

    void onCreate() override;

    // Sends an attribution event with the single value "af_currency" = "USD". A failure of the
    // service is written to the error log and otherwise ignored.
    static void SendEvent(const std::string& name);
};
