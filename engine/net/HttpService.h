#pragma once
// Runs HTTP requests off the main thread and hands their answers back on it.
//
//   HttpService::of(engine).send(request, [](const HttpResponse& r) { ... });
//
// One worker thread takes the requests in order and performs each with the connect and read
// time-outs and the size cap of the request. Finished answers wait in a list that the engine's
// frame (its input phase) empties, calling each callback on the main thread, so callers need no
// locks. Callbacks that throw are logged and dropped. When the service goes (with its engine),
// requests not yet started are dropped and the one running is waited for (its time-outs bound it);
// their callbacks are not called.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine::net {

class HttpService : public EngineModule {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpService();
    ~HttpService() override;
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    // The engine's service, made on first use (call it from a component hook or from set-up, not
    // from inside another module's frame hook).
    static HttpService& of(Engine& engine);

    // Queues the request; the callback (may be empty) runs on the main thread in a later frame.
    void send(HttpRequest request, Callback callback);
    // Requests queued, running or waiting for their callback (main thread).
    size_t pending() const;
    // Calls the callbacks of every finished request now (the frame does this by itself).
    void deliver();

    void onFrame(FramePhase phase, Scene& scene) override;

    // The blocking request itself (what the worker runs).
    static HttpResponse perform(const HttpRequest& request);

private:
    struct Job {
        uint64_t id;
        HttpRequest request;
    };
    struct Done {
        uint64_t id;
        HttpResponse response;
    };
    void work();

    // The callbacks stay on the main thread: the worker only sees requests and answers.
    std::map<uint64_t, Callback> _callbacks;
    uint64_t _lastId = 0;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _queue;
    std::vector<Done> _done;
    size_t _running = 0;
    bool _stop = false;
    std::thread _worker;
};

}  // namespace engine::net
