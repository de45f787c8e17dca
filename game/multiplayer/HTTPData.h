#pragma once
// The key-value data of a request and its query string.
#include <string>
#include <utility>
#include <vector>

namespace VumGame {

// Entries in the order they were added; a key added again replaces the earlier value in place.
using HTTPDataMap = std::vector<std::pair<std::string, std::string>>;

class HTTPData {
public:
    // keys[i] paired with values[i]; empty when the two differ in length.
    static HTTPDataMap CreateData(const std::vector<std::string>& keys,
                                  const std::vector<std::string>& values);
    // "?" + key=value joined with "&", in the data's order; nothing is escaped ({a: 1, b: x y} gives
    // "?a=1&b=x y").
    static std::string GenerateURL(const HTTPDataMap& data);
};

}  // namespace VumGame
