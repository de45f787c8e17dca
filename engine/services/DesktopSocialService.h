#pragma once
// The social network's SDK on the desktop, where there is no network to tell: the installation's
// activation record is kept in the store instead, one JSON text under "social_activation":
//   {"install_id": "<32 hex digits>", "count": 3, "first": <unix s>, "last": <unix s>}
// made on the first activation and written once per activation, with a log line. The record holds
// no secret (the desktop has no app secret to keep), and the log names no identifier: only the count.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/services/SocialService.h"

namespace engine {

class Engine;

class DesktopSocialService : public SocialService {
public:
    static constexpr const char* kRecordKey = "social_activation";

    struct Record {
        std::string installId;
        int count = 0;
        int64_t first = 0;  // unix seconds
        int64_t last = 0;
    };

    explicit DesktopSocialService(Engine& engine);

    bool isInitialized() const override { return initialized_; }
    void init(std::function<void()> done) override;
    void activateApp() override;

    // The stored record; an empty one (count 0) when there is none or it cannot be read.
    static Record storedRecord();

private:
    Engine& engine_;
    bool initialized_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
