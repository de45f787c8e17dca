#pragma once
// Work handed to the main thread. Worker threads of the services (an HTTP fetch) post what must
// happen with their result; the engine's frame runs it after the every-frame hooks, so service
// callbacks always arrive on the main thread at a known point of the frame.
//
//   auto queue = engine::MainThreadQueue::install(engine);
//   std::thread([queue] { auto r = slowWork(); queue->post([r] { use(r); }); });
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class Engine;

class MainThreadQueue {
public:
    // The engine's queue (made and driven once a frame on first ask).
    static std::shared_ptr<MainThreadQueue> install(Engine& engine);

    // Any thread.
    void post(std::function<void()> work);
    // Main thread: runs what was posted before the call, in order; work posted meanwhile waits.
    // A failing piece of work is logged and does not stop the others.
    size_t drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
