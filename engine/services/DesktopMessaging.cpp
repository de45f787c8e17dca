/*
 * Registers the installation by taking the token in memory, else the stored one, else a new one
 * that it stores, and hands it to tokenReceived through FrameService::later, not inside the call.
 */
#include "engine/services/DesktopMessaging.h"

#include <random>

#include "engine/core/Log.h"
#include "engine/services/FrameService.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {

std::string newToken() {
    std::random_device device;
    static const char* hex = "0123456789abcdef";
    std::string token = "desktop-";
    for (int i = 0; i < 32; ++i) token += hex[device() % 16];
    return token;
}

}  // namespace

DesktopMessaging::DesktopMessaging(Engine& engine) : engine_(engine) {
    FrameService::prepare(engine_);
}

void DesktopMessaging::registerForMessages() {
    if (token_.empty()) {
        token_ = Prefs::getString(kTokenKey);
        if (token_.empty()) {
            token_ = newToken();
            Prefs::setString(kTokenKey, token_);
        }
        log("messaging: registered with token ", token_);
    }
    // The queued callback can outlive this object; alive_ dies with it, so the lock fails and the
    // dangling this is not touched.
    std::weak_ptr<bool> alive = alive_;
    FrameService::later(engine_, [this, alive] {
        if (alive.lock()) tokenReceived.invoke(token_);
    });
}

}  // namespace engine
