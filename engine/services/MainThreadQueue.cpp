/*
 * Collects work from any thread and runs it on the main thread. install() creates one queue per
 * engine together with a QueueDrain, a frame service that empties the queue at its step. The mutex
 * guards only the list and is not held while work runs.
 */
#include "engine/services/MainThreadQueue.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/FrameService.h"

namespace engine {
namespace {

class QueueDrain : public FrameService {
public:
    explicit QueueDrain(std::shared_ptr<MainThreadQueue> queue) : queue_(std::move(queue)) {}
    void frame(Scene&, float) override { queue_->drain(); }

private:
    std::shared_ptr<MainThreadQueue> queue_;
};

}  // namespace

std::shared_ptr<MainThreadQueue> MainThreadQueue::install(Engine& engine) {
    struct Installed {
        std::shared_ptr<MainThreadQueue> queue;
        std::shared_ptr<QueueDrain> drain;
    };
    if (auto* done = engine.service<Installed>()) return done->queue;
    auto installed = std::make_shared<Installed>();
    installed->queue = std::make_shared<MainThreadQueue>();
    installed->drain = std::make_shared<QueueDrain>(installed->queue);
    // drive() keeps only a weak reference, so the drain lives through the Installed record stored
    // as an engine service on the next line.
    FrameService::drive(engine, installed->drain);
    engine.setService<Installed>(installed);
    return installed->queue;
}

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(work));
}

size_t MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taking the whole list lets work call post() without deadlocking. If A posts B, this call
        // runs A and returns 1, and B stays for the next drain.
        batch.swap(queue_);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            logError("services: a main-thread callback failed: ", e.what());
        } catch (...) {
            logError("services: a main-thread callback failed");
        }
    }
    return batch.size();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

}  // namespace engine
