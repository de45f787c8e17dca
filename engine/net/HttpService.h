#pragma once
// Runs HTTP requests off the main thread and hands their answers back on it.
//
//   HttpService::of(engine).send(request, [](const HttpResponse& r) { ... });
//
// A few worker threads (kWorkers) take the requests in order, so that one slow answer does not hold
// the others back, and perform each with the connect and read time-outs and the size cap of the
// request. The connect plus the read time-out also bound the whole exchange, the status line and
// headers included, and the bytes read from the connection are capped (the answer's cap plus
// kHeaderBytes for its headers): a server that trickles bytes or sends endless headers cannot hold
// a worker past the deadline nor fill the memory. Finished answers wait in
// a list that the engine's frame (its input phase) empties, calling each callback on the main
// thread, so callers need no locks. Callbacks that throw are logged and dropped. A cancelled
// request never calls back. When the service goes (with its engine), requests not yet started are
// dropped and the one running is stopped; their callbacks are not called.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace httplib {
class ClientImpl;
}

namespace engine::net {

class HttpService : public EngineModule {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    using RequestId = uint64_t;
    // Told the client of a running request, and nullptr once it is done; false: do not start it.
    using Publish = std::function<bool(httplib::ClientImpl*)>;

    static constexpr size_t kWorkers = 4;
    // What an answer's status line and headers may add to its size cap.
    static constexpr size_t kHeaderBytes = 16 * 1024;

    HttpService();
    ~HttpService() override;
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    // The engine's service, made on first use (call it from a component hook or from set-up, not
    // from inside another module's frame hook).
    static HttpService& of(Engine& engine);

    // Queues the request; the callback (may be empty) runs on the main thread in a later frame.
    RequestId send(HttpRequest request, Callback callback);
    // Its callback will not be called (a request not yet started is not started at all).
    void cancel(RequestId id);
    // Requests queued, running or waiting for their callback (main thread).
    size_t pending() const;
    // Calls the callbacks of every finished request now (the frame does this by itself).
    void deliver();

    void onFrame(FramePhase phase, Scene& scene) override;

    // The blocking request itself (what a worker runs); `publish`, when given, lets another
    // thread stop it.
    static HttpResponse perform(const HttpRequest& request, const Publish& publish = {});

    // "http://host:port/path?q#f" -> ("http://host:port", "/path?q"); false when it is not an
    // http:// or https:// address with a host.
    static bool splitUrl(const std::string& url, std::string& base, std::string& path);

private:
    struct Job {
        RequestId id;
        HttpRequest request;
    };
    struct Done {
        RequestId id;
        HttpResponse response;
    };
    void work();
    // Calls the callbacks of the finished requests that are still wanted, on the main thread.
    void callBack(std::vector<Done>& done);
    bool publish(httplib::ClientImpl*& mine, httplib::ClientImpl* client);

    // The callbacks stay on the main thread: the worker only sees requests and answers.
    std::map<RequestId, Callback> _callbacks;
    RequestId _lastId = 0;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _queue;
    std::vector<Done> _done;
    bool _stop = false;
    // The clients of the requests running, so that the service's end can stop them.
    std::mutex _runningMutex;
    std::vector<httplib::ClientImpl*> _running;
    std::vector<std::thread> _workers;
};

}  // namespace engine::net
