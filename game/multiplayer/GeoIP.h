#pragma once
// The geolocation service's answer, as far as the game reads it.
#include <string>

#include "core/JsonUtils.h"

struct GeoIP {
    std::string country;
    std::string countryCode;

    static auto JsonFields() {
        return std::make_tuple(JsonUtils::Member("country", &GeoIP::country),
                               JsonUtils::Member("countryCode", &GeoIP::countryCode));
    }
};
