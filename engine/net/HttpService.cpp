/*
 * Moves HTTP requests from the main thread to worker threads and their answers back. send stores
 * the callback and queues a job; a worker runs it through perform, which builds a bounded client
 * and hands it to exchange, then puts the response in _done; deliver, run in the frame's input
 * phase, takes that list and calls the callbacks. _callbacks and _lastId have no lock and belong
 * to the main thread. _mutex guards the queue, the finished list and the stop flag, _runningMutex
 * the clients in use; where both are held, _runningMutex is taken first.
 */
#include "engine/net/HttpService.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "engine/net/BoundedClient.h"

namespace engine::net {

namespace {

// Zero, negative and NaN seconds all become 0; 3.0 becomes 3000000.
std::chrono::microseconds toMicros(float seconds) {
    return std::chrono::microseconds(static_cast<long long>((seconds > 0.0f ? seconds : 0.0f) * 1e6f));
}

// A declared length past the cap: the answer is refused before its body is read.
bool declaresMoreThan(const httplib::Response& response, size_t maxBytes) {
    // A missing or unparsable length is let through here; the count in exchange's receiver still
    // applies.
    if (!response.has_header("Content-Length")) return false;
    try {
        return std::stoull(response.get_header_value("Content-Length")) > maxBytes;
    } catch (const std::exception&) {
        return false;
    }
}

struct Endpoint {
    bool tls = false;
    std::string host;
    int port = 0;
};

// "http://host:port" (as splitUrl leaves it) -> its parts; false for a port that is no port.
bool endpointOf(const std::string& base, Endpoint& out) {
    const size_t scheme = base.find("://");
    out.tls = base.compare(0, scheme, "https") == 0;
    std::string rest = base.substr(scheme + 3);
    // Credentials are dropped, up to the last '@': "user:pw@host:81" leaves "host:81".
    if (const size_t at = rest.rfind('@'); at != std::string::npos) rest.erase(0, at + 1);
    std::string port;
    // An IPv6 address has colons of its own, so its port is looked for after the bracket:
    // "[::1]:8080" gives "::1" and 8080.
    if (!rest.empty() && rest[0] == '[') {
        const size_t close = rest.find(']');
        if (close == std::string::npos) return false;
        out.host = rest.substr(1, close - 1);
        if (close + 1 < rest.size()) {
            if (rest[close + 1] != ':') return false;
            port = rest.substr(close + 2);
        }
    } else {
        const size_t colon = rest.rfind(':');
        out.host = rest.substr(0, colon);
        if (colon != std::string::npos) port = rest.substr(colon + 1);
    }
    out.port = out.tls ? 443 : 80;
    if (port.empty()) return !out.host.empty();
    // At most five digits keep stoi from overflowing; 70000 gets through to the range test below
    // and is refused there.
    if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
    out.port = std::stoi(port);
    return !out.host.empty() && out.port > 0 && out.port < 65536;
}

// The client keeps a reference to budget, so budget must outlive it.
std::unique_ptr<httplib::ClientImpl> makeClient(const Endpoint& at, std::chrono::microseconds wait,
                                                ExchangeBudget& budget) {
    if (at.tls) {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
        return std::make_unique<BoundedClient<httplib::SSLClient>>(at.host, at.port, wait, budget);
#else
        return nullptr;
#endif
    }
    return std::make_unique<BoundedClient<httplib::ClientImpl>>(at.host, at.port, wait, budget);
}

// Sends the request on a ready client and fills out with the answer, or with why there is none:
// over the size cap, past the time-outs, or the connection's own error.
void exchange(httplib::ClientImpl& client, const std::string& path, const HttpRequest& request,
              const ExchangeBudget& budget, HttpResponse& out) {
    bool tooLong = false;
    auto header = [&](const httplib::Response& response) {
        tooLong = declaresMoreThan(response, request.maxBytes);
        return !tooLong;
    };
    auto receive = [&](const char* data, size_t length) {
        if (out.body.size() + length > request.maxBytes) tooLong = true;
        if (tooLong) return false;
        out.body.append(data, length);
        return true;
    };
    httplib::Params params;
    for (const auto& [key, value] : request.form) params.emplace(key, value);
    httplib::Result result = request.method == HttpRequest::Method::Get ? client.Get(path, header, receive)
                                                                        : client.Post(path, params);
    out.received = budget.bytesRead;
    // A POST's answer is collected whole by the library, held only to the stream's larger cap, so
    // the body's own size is checked once it is in.
    if (result && request.method == HttpRequest::Method::Post) {
        if (result->body.size() > request.maxBytes)
            tooLong = true;
        else
            out.body = result->body;
    }
    // Looked at before the library's result, which shows a refused header or a failed read only as
    // a broken transfer, while these flags know the cause. status stays 0 on this path.
    if (tooLong || budget.tooLong || budget.late) {
        out.body.clear();
        if (tooLong || budget.tooLong)
            out.error = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes" +
                        (budget.tooLong ? " (its headers included)" : "");
        else
            out.error = "the answer took longer than the time-outs allow";
        return;
    }
    if (!result) {
        out.body.clear();
        out.error = httplib::to_string(result.error());
        return;
    }
    // An answer outside 200 to 299 keeps its status and body, with ok false.
    out.status = result->status;
    out.ok = out.status >= 200 && out.status < 300;
    if (!out.ok) out.error = "HTTP status " + std::to_string(out.status);
}

}  // namespace

HttpService::HttpService() {
    for (size_t i = 0; i < kWorkers; ++i) _workers.emplace_back([this] { work(); });
}

HttpService::~HttpService() {
    {
        // The stop flag goes up before the running clients are stopped: a worker in publish has
        // then either listed its client for the loop below or sees _stop and does not start.
        // Holding this lock while taking the next could deadlock with publish, which nests the two
        // in the opposite order.
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
        _queue.clear();
    }
    {
        std::lock_guard<std::mutex> lock(_runningMutex);
        for (httplib::ClientImpl* client : _running) client->stop();
    }
    _wake.notify_all();
    for (std::thread& worker : _workers) worker.join();
}

HttpService& HttpService::of(Engine& engine) {
    if (HttpService* s = engine.module<HttpService>()) return *s;
    return engine.addModule(std::make_unique<HttpService>());
}

HttpService::RequestId HttpService::send(HttpRequest request, Callback callback) {
    const RequestId id = ++_lastId;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_back(Job{id, std::move(request)});
    }
    // A worker may have finished the job by now; its answer still waits in _done until deliver
    // runs on this thread.
    _callbacks.emplace(id, std::move(callback));
    _wake.notify_one();
    return id;
}

void HttpService::cancel(RequestId id) {
    // A job already running goes on to its end; its answer then finds no callback and is dropped.
    _callbacks.erase(id);
    std::lock_guard<std::mutex> lock(_mutex);
    std::erase_if(_queue, [id](const Job& job) { return job.id == id; });
}

size_t HttpService::pending() const {
    return _callbacks.size();
}

void HttpService::deliver() {
    std::vector<Done> done;
    {
        // Swapped out under the lock and called without it: a callback may itself call send or
        // cancel, which lock _mutex again.
        std::lock_guard<std::mutex> lock(_mutex);
        done.swap(_done);
    }
    callBack(done);
}

void HttpService::onFrame(FramePhase phase, Scene&) {
    if (phase == FramePhase::Input) deliver();
}

void HttpService::work() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
        if (_stop) return;
        Job job = std::move(_queue.front());
        _queue.pop_front();
        lock.unlock();
        httplib::ClientImpl* mine = nullptr;
        HttpResponse response = perform(
            job.request, [this, &mine](httplib::ClientImpl* client) { return publish(mine, client); });
        lock.lock();
        if (!_stop) _done.push_back(Done{job.id, std::move(response)});
    }
}

// A client published after the service's end began is not started: nothing would stop it.
bool HttpService::publish(httplib::ClientImpl*& mine, httplib::ClientImpl* client) {
    std::lock_guard<std::mutex> lock(_runningMutex);
    // Taken off the list under the lock that the destructor's loop holds, so that loop cannot call
    // stop on a client already destroyed.
    if (!client) {
        std::erase(_running, mine);
        mine = nullptr;
        return true;
    }
    {
        std::lock_guard<std::mutex> stopLock(_mutex);
        if (_stop) return false;
    }
    mine = client;
    _running.push_back(client);
    return true;
}

HttpResponse HttpService::perform(const HttpRequest& request, const Publish& publish) {
    using Clock = std::chrono::steady_clock;
    HttpResponse out;
    std::string base, path;
    if (!splitUrl(request.url, base, path)) {
        out.error = "not an http address: '" + request.url + "'";
        return out;
    }
    Endpoint at;
    if (!endpointOf(base, at)) {
        out.error = "not an http address: '" + request.url + "'";
        return out;
    }
    ExchangeBudget budget;
    // With the default 3 s and 3 s the whole exchange gets 6 s; below, the default cap of 65536
    // bytes becomes 81920 with kHeaderBytes.
    budget.deadline = Clock::now() + toMicros(request.connectTimeout) + toMicros(request.readTimeout);
    budget.maxBytes = request.maxBytes + kHeaderBytes;
    try {
        std::unique_ptr<httplib::ClientImpl> client = makeClient(at, toMicros(request.readTimeout), budget);
        if (!client) {
            out.error = "this build has no https";
            return out;
        }
        client->set_connection_timeout(toMicros(request.connectTimeout));
        client->set_read_timeout(toMicros(request.readTimeout));
        client->set_write_timeout(toMicros(request.readTimeout));
        // Seen by the service's end while it works, whichever way it leaves.
        struct Published {
            const Publish& publish;
            bool started = false;
            // Declared after client, so destroyed before it, on a return or an exception alike:
            // the pointer leaves _running while the client still exists. started stays false when
            // publish refused, as nothing was listed then.
            ~Published() {
                if (started) publish(nullptr);
            }
        } published{publish};
        if (publish) {
            if (!publish(client.get())) {
                out.error = "the service has ended";
                return out;
            }
            published.started = true;
        }
        exchange(*client, path, request, budget, out);
    } catch (const std::exception& e) {
        // Starts afresh, so no partial body or status survives; budget sits outside the try so
        // that the byte count does.
        out = HttpResponse{};
        out.received = budget.bytesRead;
        out.error = e.what();
    }
    return out;
}

}  // namespace engine::net
