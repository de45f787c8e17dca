#pragma once
// A cpp-httplib client (plain, or TLS with Base = httplib::SSLClient) whose exchanges run over a
// BoundedStream: the library writes the request and reads the answer as usual, and the stream
// holds every byte of it to the exchange's deadline and size cap.
#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>

#include "engine/net/BoundedStream.h"

namespace engine::net {

template <class Base>
class BoundedClient : public Base {
public:
    BoundedClient(const std::string& host, int port, std::chrono::microseconds waitTimeout,
                  ExchangeBudget& budget)
        : Base(host, port), waitTimeout_(waitTimeout), budget_(budget) {}

private:
    // The library's own stream bounds each wait, not the whole: this one replaces it.
    bool process_socket(const typename Base::Socket& socket,
                        std::function<bool(httplib::Stream& strm)> callback) override {
        void* ssl = nullptr;
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
        ssl = socket.ssl;
#endif
        BoundedStream stream(socket.sock, ssl, waitTimeout_, budget_);
        return callback(stream);
    }

    std::chrono::microseconds waitTimeout_;
    ExchangeBudget& budget_;
};

}  // namespace engine::net
