#pragma once
// One HTTP GET on a worker thread, its answer handed to a callback on the main thread (through the
// MainThreadQueue). Bounded: a connection timeout, a read timeout that also caps the whole answer's
// time, and a size cap past which the answer is dropped. Destroying the fetch stops the worker and
// waits for it; the callback is then never called.
//
//   HttpFetch fetch(queue);
//   fetch.start("http://127.0.0.1:8000/remote.json", {}, [](const HttpFetch::Result& r) { ... });
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace engine {

class MainThreadQueue;

class HttpFetch {
public:
    struct Options {
        std::chrono::milliseconds connectTimeout{3000};
        std::chrono::milliseconds readTimeout{5000};  // also the longest the whole answer may take
        size_t maxBytes = 64 * 1024;
    };
    struct Result {
        bool ok = false;  // a complete 200 answer within the limits
        int status = 0;   // the HTTP status, 0 when none came
        std::string body;
        std::string error;  // why not ok
    };
    using Done = std::function<void(const Result&)>;

    explicit HttpFetch(std::shared_ptr<MainThreadQueue> queue);
    ~HttpFetch();
    HttpFetch(const HttpFetch&) = delete;
    HttpFetch& operator=(const HttpFetch&) = delete;

    // Starts the GET; false (and done is not called) while another one runs. A URL that is not
    // http:// or https:// with a host fails through done, on the main thread like any failure.
    bool start(const std::string& url, const Options& options, Done done);
    bool busy() const { return worker_.joinable() && !finished(); }

    // "http://host:port/path?q" -> {"http://host:port", "/path?q"}; false with the reason when it is
    // not an http:// or https:// address with a host.
    struct Address {
        std::string base;
        std::string path;
    };
    static bool splitUrl(const std::string& url, Address& out, std::string& error);

private:
    struct Shared;
    bool finished() const;
    void stop();

    std::shared_ptr<MainThreadQueue> queue_;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

}  // namespace engine
