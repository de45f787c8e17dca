#pragma once
// An HTTP server on 127.0.0.1 at a free port, run on its own thread for one test: handlers are
// set before start(), the server stops and joins when the object dies.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace testing_support {

class LocalHttpServer {
public:
    httplib::Server server;

    // Binds and starts listening; returns "http://127.0.0.1:<port>".
    std::string start() {
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // A stop() that comes before the thread runs would be missed and the join would hang.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return url();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

    ~LocalHttpServer() {
        server.stop();
        if (thread_.joinable()) thread_.join();
    }

private:
    int port_ = 0;
    std::thread thread_;
};

// A port nothing listens on: bound and released at once.
inline int unusedPort() {
    httplib::Server probe;
    return probe.bind_to_any_port("127.0.0.1");
}

}  // namespace testing_support
