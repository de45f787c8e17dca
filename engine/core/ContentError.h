#pragma once
// Bad content: names the file, the place inside it (a JSON pointer such as /children/2/components/0)
// and what was wrong.
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string place, std::string reason)
        : std::runtime_error(file + (place.empty() ? "" : ": " + place) + ": " + reason),
          file_(std::move(file)),
          place_(std::move(place)),
          reason_(std::move(reason)) {}
    const std::string& file() const { return file_; }
    const std::string& place() const { return place_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_, place_, reason_;
};

}  // namespace engine
