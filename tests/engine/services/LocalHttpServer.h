/*
 * Serves answers set by a test over real HTTP from a background thread. The test thread fills the
 * map while the server's handler reads it, so the map and the hit counter share one mutex. The
 * constructor sets the handler, binds, starts the thread and waits until the server runs, so url()
 * can be used as soon as the object exists.
 */
#pragma once
// An HTTP server on 127.0.0.1 for the suites of remote configuration: each path answers with what
// the test set, optionally late. Stops (and waits for its thread) when it dies.
#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class LocalHttpServer {
public:
    struct Answer {
        std::string body;
        int status = 200;
        std::chrono::milliseconds delay{0};
        std::string contentType = "application/json";
    };

    LocalHttpServer() {
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            Answer a;
            {
                // The lock covers only the lookup, the copy and the count. Sleeping under it would
                // make answer() and hits() wait for the whole delay of a slow answer.
                std::lock_guard<std::mutex> lock(mutex_);
                auto it = answers_.find(req.path);
                // An unset path gets 404 and isn't counted as a hit.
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
        // Binding comes before the thread starts, so the port picked by the system is known before
        // a request can be made.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalHttpServer() {
        // stop() makes listen_after_bind() return; without it join() would wait forever.
        server_.stop();
        thread_.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void answer(const std::string& path, Answer a) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_[path] = std::move(a);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }
    int hits() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return hits_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    int hits_ = 0;
};

// A port on 127.0.0.1 where nothing listens (bound once, then let go).
inline int closedPort() {
    httplib::Server probe;
    return probe.bind_to_any_port("127.0.0.1");
}

}  // namespace testing_support
