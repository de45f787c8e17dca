#include "engine/net/HttpService.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/core/Log.h"

namespace engine::net {

namespace {

std::chrono::microseconds toMicros(float seconds) {
    return std::chrono::microseconds(static_cast<long long>((seconds > 0.0f ? seconds : 0.0f) * 1e6f));
}

// A declared length past the cap: the answer is refused before its body is read.
bool declaresMoreThan(const httplib::Response& response, size_t maxBytes) {
    if (!response.has_header("Content-Length")) return false;
    try {
        return std::stoull(response.get_header_value("Content-Length")) > maxBytes;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool HttpService::splitUrl(const std::string& url, std::string& base, std::string& path) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    const std::string name = url.substr(0, scheme);
    if (name != "http" && name != "https") return false;
    const size_t hostStart = scheme + 3;
    const size_t pathStart = url.find_first_of("/?#", hostStart);
    base = url.substr(0, pathStart);
    // A host, not only a port or credentials.
    if (base.size() <= hostStart || base[hostStart] == ':' || base[hostStart] == '@') return false;
    path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    if (const size_t hash = path.find('#'); hash != std::string::npos) path.erase(hash);
    if (path.empty() || path[0] != '/') path.insert(0, "/");
    return true;
}

HttpService::HttpService() : _worker([this] { work(); }) {}

HttpService::~HttpService() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
        _queue.clear();
    }
    {
        std::lock_guard<std::mutex> lock(_runningMutex);
        if (_running) _running->stop();
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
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
    _callbacks.emplace(id, std::move(callback));
    _wake.notify_one();
    return id;
}

void HttpService::cancel(RequestId id) {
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
        std::lock_guard<std::mutex> lock(_mutex);
        done.swap(_done);
    }
    for (Done& d : done) {
        auto it = _callbacks.find(d.id);
        if (it == _callbacks.end()) continue;
        Callback callback = std::move(it->second);
        _callbacks.erase(it);
        if (!callback) continue;
        try {
            callback(d.response);
        } catch (const std::exception& e) {
            logError("http: a request's callback failed: ", e.what());
        }
    }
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
        HttpResponse response = perform(job.request, &_runningMutex, &_running);
        lock.lock();
        if (!_stop) _done.push_back(Done{job.id, std::move(response)});
    }
}

HttpResponse HttpService::perform(const HttpRequest& request, std::mutex* runningMutex,
                                  httplib::Client** running) {
    using Clock = std::chrono::steady_clock;
    HttpResponse out;
    std::string base, path;
    if (!splitUrl(request.url, base, path)) {
        out.error = "not an http address: '" + request.url + "'";
        return out;
    }
    try {
        httplib::Client client(base);
        client.set_connection_timeout(toMicros(request.connectTimeout));
        client.set_read_timeout(toMicros(request.readTimeout));
        client.set_write_timeout(toMicros(request.readTimeout));
        // Seen by the service's end while it works, whichever way it leaves.
        struct Published {
            std::mutex* mutex;
            httplib::Client** slot;
            void set(httplib::Client* c) {
                if (!mutex || !slot) return;
                std::lock_guard<std::mutex> lock(*mutex);
                *slot = c;
            }
            ~Published() { set(nullptr); }
        } published{runningMutex, running};
        published.set(&client);
        const auto deadline = Clock::now() + toMicros(request.connectTimeout) + toMicros(request.readTimeout);
        bool tooLong = false;
        bool late = false;
        auto header = [&](const httplib::Response& response) {
            tooLong = declaresMoreThan(response, request.maxBytes);
            return !tooLong;
        };
        auto receive = [&](const char* data, size_t length) {
            if (Clock::now() > deadline) late = true;
            if (out.body.size() + length > request.maxBytes) tooLong = true;
            if (late || tooLong) return false;
            out.body.append(data, length);
            return true;
        };
        httplib::Params params;
        for (const auto& [key, value] : request.form) params.emplace(key, value);
        httplib::Result result = request.method == HttpRequest::Method::Get
                                     ? client.Get(path, header, receive)
                                     : client.Post(path, params);
        if (result && request.method == HttpRequest::Method::Post) {
            if (result->body.size() > request.maxBytes)
                tooLong = true;
            else
                out.body = result->body;
        }
        if (tooLong || late) {
            out.body.clear();
            out.error = tooLong ? "the answer is larger than " + std::to_string(request.maxBytes) + " bytes"
                                : "the answer took longer than the time-outs allow";
            return out;
        }
        if (!result) {
            out.body.clear();
            out.error = httplib::to_string(result.error());
            return out;
        }
        out.status = result->status;
        out.ok = out.status >= 200 && out.status < 300;
        if (!out.ok) out.error = "HTTP status " + std::to_string(out.status);
    } catch (const std::exception& e) {
        out = HttpResponse{};
        out.error = e.what();
    }
    return out;
}

}  // namespace engine::net
