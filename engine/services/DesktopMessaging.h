#pragma once
// Push messaging on the desktop: there is no push channel, but registering works as on a phone.
// The installation gets one token, made on the first registration and kept in the store
// ("messaging_token"), logged (it is an address, not a secret) and delivered on the main thread.
#include <memory>

#include "engine/services/MessagingService.h"

namespace engine {

class Engine;

class DesktopMessaging : public MessagingService {
public:
    static constexpr const char* kTokenKey = "messaging_token";

    explicit DesktopMessaging(Engine& engine);
    void registerForMessages() override;
    bool registered() const override { return !token_.empty(); }
    const std::string& token() const { return token_; }

private:
    Engine& engine_;
    std::string token_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
