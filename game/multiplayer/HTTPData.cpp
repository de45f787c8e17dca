/*
 * Builds the ordered key-value list of a request and writes such a list out as a query string.
 */
#include "multiplayer/HTTPData.h"

#include <algorithm>

namespace VumGame {

HTTPDataMap HTTPData::CreateData(const std::vector<std::string>& keys,
                                 const std::vector<std::string>& values) {
    HTTPDataMap data;
    if (keys.size() != values.size()) return data;
    for (size_t i = 0; i < keys.size(); ++i) {
        // The linear search keeps the entries in order: keys a, b, a with values 1, 2, 3 give a=3,
        // b=2.
        auto same = std::find_if(data.begin(), data.end(), [&](const auto& e) { return e.first == keys[i]; });
        if (same != data.end())
            same->second = values[i];
        else
            data.emplace_back(keys[i], values[i]);
    }
    return data;
}

std::string HTTPData::GenerateURL(const HTTPDataMap& data) {
    // Empty data still yields the "?" alone.
    std::string url = "?";
    for (size_t i = 0; i < data.size(); ++i) {
        if (i > 0) url += '&';
        url += data[i].first + "=" + data[i].second;
    }
    return url;
}

}  // namespace VumGame
