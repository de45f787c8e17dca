/*
 * Turns GET and POST calls into one kind of engine request. The public methods differ in how they
 * build the address and the form, then meet in send, which copies the component's limits into the
 * request and wraps the callback. The answer passes through that wrapper, which drops it once the
 * client is gone.
 */
#include "multiplayer/HTTPClientMain.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/net/HttpService.h"

CHOMP_COMPONENT(VumGame::HTTPClientMain, "HTTPClientMain") {
    type.field("ConnectTimeout", &VumGame::HTTPClientMain::ConnectTimeout)
        .field("ReadTimeout", &VumGame::HTTPClientMain::ReadTimeout)
        .field("MaxAnswerBytes", &VumGame::HTTPClientMain::MaxAnswerBytes);
}

namespace VumGame {

void HTTPClientMain::GETFullUrl(const std::string& urlPost, Callback callback) {
    send(false, urlPost, {}, std::move(callback));
}

void HTTPClientMain::GET(const std::string& urlPost, const HTTPDataMap& data, Callback callback) {
    // The data goes into the address and the form stays empty: "/top" with {n: 5} becomes
    // "/top?n=5". The "?" is added even for empty data, so urlPost must not carry a query of its
    // own.
    send(false, urlPost + HTTPData::GenerateURL(data), {}, std::move(callback));
}

void HTTPClientMain::GETFullUrl(const std::string& urlPost, const HTTPDataMap& data, Callback callback) {
    GET(urlPost, data, std::move(callback));
}

void HTTPClientMain::POST(const std::string& urlPost, const HTTPDataMap& data, Callback callback) {
    // Only the field names go to the log: a form may carry what must not be written down.
    std::string fields;
    for (const auto& [key, value] : data) fields += (fields.empty() ? "" : ", ") + key;
    engine::log("HTTPClientMain: POST ", urlPost, " fields [", fields, "]");
    send(true, urlPost, data, std::move(callback));
}

void HTTPClientMain::POSTFullUrl(const std::string& urlPost, const HTTPDataMap& data, Callback callback) {
    POST(urlPost, data, std::move(callback));
}

void HTTPClientMain::send(bool post, const std::string& url, const HTTPDataMap& form, Callback callback) {
    engine::net::HttpRequest request;
    request.method = post ? engine::net::HttpRequest::Method::Post : engine::net::HttpRequest::Method::Get;
    request.url = url;
    request.form = form;
    request.connectTimeout = ConnectTimeout;
    request.readTimeout = ReadTimeout;
    // Zero and negative limits become 0; casting -1 straight to size_t would give the largest
    // possible value.
    request.maxBytes = MaxAnswerBytes > 0 ? static_cast<size_t>(MaxAnswerBytes) : 0;
    engine::net::HttpService::of(engine()).send(
        std::move(request), [self = engine::Ref<HTTPClientMain>(this),
                             callback = std::move(callback)](const engine::net::HttpResponse& response) {
            // callback is empty when the caller passed none, and calling an empty std::function
            // would throw.
            if (!self || !callback) return;
            callback(HTTPResponseCallback{response});
        });
}

}  // namespace VumGame
