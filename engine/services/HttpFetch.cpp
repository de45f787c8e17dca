/*
 * Runs one HTTP GET on a worker thread and posts its result to the main-thread queue. start()
 * creates a fresh Shared block for each fetch; the worker holds it strongly, while the posted
 * callback holds it weakly and does nothing once the fetch has been destroyed or has moved on to
 * another request. get() does the blocking request and applies the limits, and stop() interrupts
 * it through the cancel flag and the client pointer in Shared.
 */
#include "engine/services/HttpFetch.h"

#include <httplib.h>

#include <atomic>
#include <mutex>

#include "engine/services/MainThreadQueue.h"

namespace engine {

// What the main thread and the worker share.
struct HttpFetch::Shared {
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::mutex clientMutex;
    httplib::Client* client = nullptr;  // while the worker's request runs
};

namespace {

HttpFetch::Result get(const HttpFetch::Address& address, const HttpFetch::Options& options,
                      std::atomic<bool>& cancel, std::mutex& clientMutex, httplib::Client*& running) {
    using Clock = std::chrono::steady_clock;
    HttpFetch::Result result;
    httplib::Client client(address.base);
    client.set_connection_timeout(options.connectTimeout);
    client.set_read_timeout(options.readTimeout);
    client.set_write_timeout(options.readTimeout);
    {
        // Publishes the client so that stop() can break off a blocked request. It is withdrawn
        // under the same mutex before this local object dies, so stop() cannot reach a dead
        // client.
        std::lock_guard<std::mutex> lock(clientMutex);
        running = &client;
    }
    // With the default options this is 3000 + 5000 ms, so 8 seconds from here. It is tested only
    // when data arrives; silence is left to the read timeout.
    const auto deadline = Clock::now() + options.connectTimeout + options.readTimeout;
    bool tooBig = false;
    bool late = false;
    auto res = client.Get(
        address.path,
        [&](const httplib::Response& response) {
            result.status = response.status;
            // Refuse a declared oversize answer before reading it.
            if (response.has_header("Content-Length")) {
                const std::string declared = response.get_header_value("Content-Length");
                try {
                    // A length that cannot be parsed is ignored, because the running total in the
                    // next handler enforces the same cap.
                    if (std::stoull(declared) > options.maxBytes) tooBig = true;
                } catch (const std::exception&) {
                }
            }
            return !tooBig && !cancel;
        },
        [&](const char* data, size_t length) {
            // A server that trickles bytes would never hit the read timeout: cap the whole time.
            if (Clock::now() > deadline) late = true;
            // Checked before appending, so the body never exceeds the cap: with 65536 allowed,
            // 65000 bytes held and 1000 arriving, the request is aborted.
            if (result.body.size() + length > options.maxBytes) tooBig = true;
            if (late || tooBig || cancel) return false;
            result.body.append(data, length);
            return true;
        });
    {
        std::lock_guard<std::mutex> lock(clientMutex);
        running = nullptr;
    }
    // Aborting from a handler also makes res a failure, so our own reasons are tested first;
    // otherwise the library's general error would hide them.
    if (cancel) {
        result.error = "cancelled";
    } else if (tooBig) {
        result.error = "the answer is larger than " + std::to_string(options.maxBytes) + " bytes";
    } else if (late) {
        result.error = "the answer took longer than the timeout";
    } else if (!res) {
        result.error = httplib::to_string(res.error());
    } else if (res->status != 200) {
        result.status = res->status;
        result.error = "HTTP status " + std::to_string(res->status);
    } else {
        result.status = res->status;
        result.ok = true;
    }
    if (!result.ok) result.body.clear();
    return result;
}

}  // namespace

HttpFetch::HttpFetch(std::shared_ptr<MainThreadQueue> queue) : queue_(std::move(queue)) {}

HttpFetch::~HttpFetch() {
    stop();
}

bool HttpFetch::finished() const {
    return !shared_ || shared_->done;
}

void HttpFetch::stop() {
    if (shared_) {
        // The flag is set before the client is looked up: if the worker has not published its
        // client yet, its handlers still see the flag and abort.
        shared_->cancel = true;
        std::lock_guard<std::mutex> lock(shared_->clientMutex);
        if (shared_->client) shared_->client->stop();
    }
    // The lock was released with the block above. The worker needs that mutex to withdraw its
    // client, so joining while holding it would deadlock.
    if (worker_.joinable()) worker_.join();
}

bool HttpFetch::splitUrl(const std::string& url, Address& out, std::string& error) {
    const auto scheme = url.find("://");
    const std::string name = scheme == std::string::npos ? "" : url.substr(0, scheme);
    if (name != "http" && name != "https") {
        error = "'" + url + "' is not an http:// or https:// address";
        return false;
    }
    const auto hostStart = scheme + 3;
    const auto pathStart = url.find_first_of("/?#", hostStart);
    out.base = url.substr(0, pathStart);
    if (out.base.size() <= hostStart) {
        error = "'" + url + "' names no host";
        return false;
    }
    std::string path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    if (const auto hash = path.find('#'); hash != std::string::npos) path.erase(hash);
    if (path.empty() || path[0] != '/') path.insert(0, "/");
    out.path = path;
    return true;
}

bool HttpFetch::start(const std::string& url, const Options& options, Done done) {
    if (busy()) return false;
    // Assigning to a std::thread that is still joinable would terminate the program.
    if (worker_.joinable()) worker_.join();  // the last one has finished
    auto shared = std::make_shared<Shared>();
    shared_ = shared;
    // Posted work finds out on the main thread whether this fetch still exists.
    std::weak_ptr<Shared> weak = shared;
    auto deliver = [queue = queue_, weak, done](Result result) {
        queue->post([weak, done, result = std::move(result)] {
            if (weak.lock() && done) done(result);
        });
    };
    Address address;
    std::string error;
    if (!splitUrl(url, address, error)) {
        shared->done = true;
        Result bad;
        bad.error = error;
        deliver(std::move(bad));
        return true;
    }
    worker_ = std::thread([shared, address, options, deliver] {
        Result result = get(address, options, shared->cancel, shared->clientMutex, shared->client);
        // Set before posting, so busy() is already false when the callback runs and it may start
        // the next fetch.
        shared->done = true;
        deliver(std::move(result));
    });
    return true;
}

}  // namespace engine
