#include "engine/net/HttpService.h"

#include <httplib.h>

#include <chrono>
#include <exception>

#include "engine/core/Log.h"

namespace engine::net {

namespace {

// "http://host:port/path?q" -> ("http://host:port", "/path?q"); false when it is no http(s) address.
bool splitUrl(const std::string& url, std::string& base, std::string& path) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    const std::string name = url.substr(0, scheme);
    if (name != "http" && name != "https") return false;
    const size_t slash = url.find('/', scheme + 3);
    base = slash == std::string::npos ? url : url.substr(0, slash);
    path = slash == std::string::npos ? "/" : url.substr(slash);
    return base.size() > scheme + 3;
}

std::chrono::microseconds toMicros(float seconds) {
    return std::chrono::microseconds(static_cast<long long>((seconds > 0.0f ? seconds : 0.0f) * 1e6f));
}

}  // namespace

HttpService::HttpService() : _worker([this] { work(); }) {}

HttpService::~HttpService() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
        _queue.clear();
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
}

HttpService& HttpService::of(Engine& engine) {
    if (HttpService* s = engine.module<HttpService>()) return *s;
    return engine.addModule(std::make_unique<HttpService>());
}

void HttpService::send(HttpRequest request, Callback callback) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_back(Job{++_lastId, std::move(request)});
    }
    _callbacks.emplace(_lastId, std::move(callback));
    _wake.notify_one();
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
        ++_running;
        lock.unlock();
        HttpResponse response = perform(job.request);
        lock.lock();
        --_running;
        if (!_stop) _done.push_back(Done{job.id, std::move(response)});
    }
}

HttpResponse HttpService::perform(const HttpRequest& request) {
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
        bool tooLong = false;
        auto receive = [&](const char* data, size_t length) {
            if (out.body.size() + length > request.maxBytes) {
                tooLong = true;
                return false;
            }
            out.body.append(data, length);
            return true;
        };
        httplib::Params params;
        for (const auto& [key, value] : request.form) params.emplace(key, value);
        httplib::Result result = request.method == HttpRequest::Method::Get ? client.Get(path, receive)
                                                                            : client.Post(path, params);
        if (result && request.method == HttpRequest::Method::Post) {
            if (result->body.size() > request.maxBytes)
                tooLong = true;
            else
                out.body = result->body;
        }
        if (tooLong) {
            out.body.clear();
            out.error = "the answer is longer than " + std::to_string(request.maxBytes) + " bytes";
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
