#pragma once
// A desktop for the notification suites: records what was shown and taken down.
#include <optional>
#include <string>
#include <vector>

#include "engine/services/NotificationPresenter.h"

namespace testing_support {

struct PresenterLog {
    std::vector<std::string> shown;  // "title: text"
    std::vector<uint32_t> closed;
    bool available = true;  // false: like a machine without a notification service
};

class RecordingPresenter : public engine::NotificationPresenter {
public:
    explicit RecordingPresenter(PresenterLog& log) : log_(log) {}
    std::optional<uint32_t> show(const std::string& title, const std::string& text) override {
        if (!log_.available) return std::nullopt;
        log_.shown.push_back(title + ": " + text);
        return static_cast<uint32_t>(100 + log_.shown.size());
    }
    void close(uint32_t id) override { log_.closed.push_back(id); }

private:
    PresenterLog& log_;
};

}  // namespace testing_support
