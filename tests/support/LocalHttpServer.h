#pragma once
// An HTTP server on 127.0.0.1 at a free port, run on its own thread for one test: handlers are
// set before start(), the server stops and joins when the object dies.
#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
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

// A server whose paths answer what the test set (a body, a status, optionally late); any other
// path is a 404. Counts the answers it gave.
class ScriptedHttpServer {
public:
    struct Answer {
        std::string body;
        int status = 200;
        std::chrono::milliseconds delay{0};
        std::string contentType = "application/json";
    };

    ScriptedHttpServer() {
        server_.server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            Answer a;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                auto it = answers_.find(req.path);
                if (it == answers_.end()) {
                    res.status = 404;
                    return;
                }
                a = it->second;
                ++hits_;
            }
            if (a.delay.count() > 0) std::this_thread::sleep_for(a.delay);
            res.status = a.status;
            res.set_content(a.body, a.contentType.c_str());
        });
        server_.start();
    }

    void answer(const std::string& path, Answer a) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_[path] = std::move(a);
    }
    std::string url(const std::string& path) const { return server_.url() + path; }
    int port() const { return server_.port(); }
    int hits() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return hits_;
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    int hits_ = 0;
    LocalHttpServer server_;  // last: it stops (and no handler runs) before the answers go
};

// A port nothing listens on: bound and released at once.
inline int unusedPort() {
    httplib::Server probe;
    return probe.bind_to_any_port("127.0.0.1");
}

}  // namespace testing_support
