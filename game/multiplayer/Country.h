#pragma once
// A country by name, as geolocation services describe one; nothing reads it yet.
#include <string>

struct Country {
    std::string name;
};
