// HttpService in the browser: emscripten_fetch (an XMLHttpRequest) in place of the desktop's worker
// thread, with the same time-out (connect plus read bound the whole exchange), size cap and
// main-thread callbacks delivered in the frame's input phase. The browser refuses, without an answer,
// what the page may not read (an http address from an https page, a server without CORS headers):
// such a request fails as an offline one does, status 0.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <exception>
#include <map>
#include <memory>

#include "engine/core/Log.h"
// The desktop worker's fields (its stop flag, the client it runs) have no use here.
#pragma clang diagnostic ignored "-Wunused-private-field"
#include "engine/net/HttpService.h"

namespace engine::net {
namespace {

struct InFlight {
    HttpService* service;
    HttpService::RequestId id;
    size_t maxBytes;
    std::string body;  // the POST's form; the fetch reads it until it is done
    emscripten_fetch_t* fetch = nullptr;
};

struct Finished {
    HttpService* service;
    HttpService::RequestId id;
    HttpResponse response;
};

// Keyed by the fetch's userData: an answer may come while emscripten_fetch is still starting it.
std::map<InFlight*, std::unique_ptr<InFlight>>& inFlight() {
    static std::map<InFlight*, std::unique_ptr<InFlight>> fetches;
    return fetches;
}

InFlight* live(emscripten_fetch_t* fetch) {
    auto* f = static_cast<InFlight*>(fetch->userData);
    return inFlight().count(f) ? f : nullptr;
}

std::vector<Finished>& finished() {
    static std::vector<Finished> list;
    return list;
}

std::string formEncode(const std::vector<std::pair<std::string, std::string>>& form) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    auto add = [&](const std::string& s) {
        for (unsigned char c : s) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                out += static_cast<char>(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
    };
    for (const auto& [key, value] : form) {
        if (!out.empty()) out += '&';
        add(key);
        out += '=';
        add(value);
    }
    return out;
}

// clang-format off
EM_JS(int, chomp_web_page_is_https, (), {
    return (typeof location !== 'undefined' && location.protocol === 'https:') ? 1 : 0;
});
// clang-format on

bool pageIsHttps() {
    return chomp_web_page_is_https() != 0;
}

// Ends the fetch: its answer goes to the service's list, the fetch is freed.
void finish(emscripten_fetch_t* fetch, InFlight* f, HttpResponse response) {
    finished().push_back(Finished{f->service, f->id, std::move(response)});
    inFlight().erase(f);
    emscripten_fetch_close(fetch);
}

void onSuccess(emscripten_fetch_t* fetch) {
    InFlight* f = live(fetch);
    if (!f) return;
    HttpResponse out;
    out.status = fetch->status;
    if (fetch->numBytes > f->maxBytes) {
        out.error = "the answer is larger than " + std::to_string(f->maxBytes) + " bytes";
    } else {
        out.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        out.ok = out.status >= 200 && out.status < 300;
        if (!out.ok) out.error = "HTTP status " + std::to_string(out.status);
    }
    finish(fetch, f, std::move(out));
}

void onError(emscripten_fetch_t* fetch) {
    InFlight* f = live(fetch);
    if (!f) return;  // closed by us (too long, the service gone): already answered
    HttpResponse out;
    out.status = fetch->status == 0xFFFF ? 0 : fetch->status;
    if (out.status == 0) {
        out.error =
            "no answer (offline, timed out, or refused by the browser: no CORS headers, or an "
            "http address from an https page)";
    } else {
        out.error = "HTTP status " + std::to_string(out.status);
    }
    finish(fetch, f, std::move(out));
}

// An answer that grows past the cap is stopped there, not read to its end.
void onProgress(emscripten_fetch_t* fetch) {
    InFlight* f = live(fetch);
    if (!f) return;
    const size_t cap = f->maxBytes;
    if (fetch->totalBytes <= cap && fetch->dataOffset + fetch->numBytes <= cap) return;
    HttpResponse out;
    out.status = fetch->status;
    out.error = "the answer is larger than " + std::to_string(cap) + " bytes";
    finish(fetch, f, std::move(out));  // the close calls onError, which finds nothing left to answer
}

}  // namespace

HttpService::HttpService() = default;

HttpService::~HttpService() {
    // Requests still running are stopped; their callbacks are not called.
    for (auto it = inFlight().begin(); it != inFlight().end();) {
        if (it->second->service != this) {
            ++it;
            continue;
        }
        emscripten_fetch_t* fetch = it->second->fetch;
        it = inFlight().erase(it);
        if (fetch) emscripten_fetch_close(fetch);
    }
    std::erase_if(finished(), [this](const Finished& f) { return f.service == this; });
}

HttpService& HttpService::of(Engine& engine) {
    if (HttpService* s = engine.module<HttpService>()) return *s;
    return engine.addModule(std::make_unique<HttpService>());
}

HttpService::RequestId HttpService::send(HttpRequest request, Callback callback) {
    const RequestId id = ++_lastId;
    _callbacks.emplace(id, std::move(callback));
    std::string base, path;
    if (!splitUrl(request.url, base, path)) {
        finished().push_back(
            Finished{this, id, HttpResponse{false, 0, "", "not an http address: '" + request.url + "'"}});
        return id;
    }
    if (pageIsHttps() && request.url.rfind("http://", 0) == 0) {
        HttpResponse blocked;
        blocked.error = "no answer: an https page cannot fetch the http address " + request.url;
        finished().push_back(Finished{this, id, std::move(blocked)});
        return id;
    }
    auto flight = std::make_unique<InFlight>(InFlight{this, id, request.maxBytes, {}});
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    const char* formHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
    if (request.method == HttpRequest::Method::Post) {
        std::strcpy(attr.requestMethod, "POST");
        flight->body = formEncode(request.form);
        attr.requestData = flight->body.c_str();
        attr.requestDataSize = flight->body.size();
        attr.requestHeaders = formHeaders;
    } else {
        std::strcpy(attr.requestMethod, "GET");
    }
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    const float seconds = std::max(0.0f, request.connectTimeout) + std::max(0.0f, request.readTimeout);
    attr.timeoutMSecs = static_cast<unsigned long>(seconds * 1000.0f);
    attr.onsuccess = onSuccess;
    attr.onerror = onError;
    attr.onprogress = onProgress;
    InFlight* raw = flight.get();
    attr.userData = raw;
    inFlight().emplace(raw, std::move(flight));
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, request.url.c_str());
    if (inFlight().count(raw)) raw->fetch = fetch;  // not answered while it started
    return id;
}

void HttpService::cancel(RequestId id) {
    _callbacks.erase(id);
}

size_t HttpService::pending() const {
    return _callbacks.size();
}

// The browser has no worker: this takes the service's finished fetches into the delivery list.
void HttpService::work() {
    auto& list = finished();
    for (auto it = list.begin(); it != list.end();) {
        if (it->service == this) {
            _done.push_back(Done{it->id, std::move(it->response)});
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

void HttpService::deliver() {
    work();
    std::vector<Done> done;
    done.swap(_done);
    callBack(done);
}

void HttpService::onFrame(FramePhase phase, Scene&) {
    if (phase == FramePhase::Input) deliver();
}

HttpResponse HttpService::perform(const HttpRequest&, const Publish&) {
    HttpResponse out;
    out.error = "a blocking request cannot run in the browser";
    return out;
}

}  // namespace engine::net
