#pragma once
// Push messaging of the platform: registering gives the app a token (the address the backend sends
// to), and messages arrive as events on the main thread.
#include <map>
#include <string>

#include "engine/services/AdService.h"

namespace engine {

struct PushMessage {
    std::string from;
    std::string messageId;
    std::map<std::string, std::string> data;
};

class MessagingService {
public:
    virtual ~MessagingService() = default;

    // Both delivered on the main thread after the call that caused them.
    AdEvent<std::string> tokenReceived;
    AdEvent<PushMessage> messageReceived;

    // Registers for messages; the token follows through tokenReceived.
    virtual void registerForMessages() = 0;
    // True once registered (the token may still be on its way to tokenReceived).
    virtual bool registered() const = 0;
};

}  // namespace engine
