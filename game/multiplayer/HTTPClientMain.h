#pragma once
// The game's small HTTP client. Requests run on the engine's HTTP worker; the answer comes back on
// the main thread, to the callback, while the client's object lives (a scene load that destroys it
// drops the callback, as it would stop the routine waiting for the answer).
//
// Content: {"type": "HTTPClientMain", "ConnectTimeout": 3, "ReadTimeout": 3, "MaxAnswerBytes": 65536}
#include <cstdint>
#include <functional>
#include <string>

#include "core/SingletonGame.h"
#include "multiplayer/HTTPData.h"
#include "multiplayer/HTTPResponseCallback.h"

namespace VumGame {

class HTTPClientMain : public Tavrik::SingletonGame<HTTPClientMain> {
public:
    using Callback = std::function<void(const HTTPResponseCallback&)>;

    // Seconds to wait for the connection and between reads; the longest answer accepted.
    float ConnectTimeout = 3.0f;
    float ReadTimeout = 3.0f;
    int32_t MaxAnswerBytes = 64 * 1024;

    void GETFullUrl(const std::string& urlPost, Callback callback = {});
    void GET(const std::string& urlPost, const HTTPDataMap& data, Callback callback = {});
    void GETFullUrl(const std::string& urlPost, const HTTPDataMap& data, Callback callback = {});
    // Posts one form field per entry (an empty form without data).
    void POST(const std::string& urlPost, const HTTPDataMap& data, Callback callback = {});
    void POSTFullUrl(const std::string& urlPost, const HTTPDataMap& data, Callback callback = {});

private:
    void send(bool post, const std::string& url, const HTTPDataMap& form, Callback callback);
};

}  // namespace VumGame
