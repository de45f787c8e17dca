#pragma once
// One HTTP request for the HttpService: a GET of the address, or a POST of a form to it.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    // "http://host[:port]/path?query" (https too, where the library was built with TLS).
    std::string url;
    // POST only: the form's fields, in order.
    std::vector<std::pair<std::string, std::string>> form;
    // Seconds to wait for the connection, and between two reads of the answer.
    float connectTimeout = 3.0f;
    float readTimeout = 3.0f;
    // An answer longer than this fails (a service that goes wrong must not fill the memory).
    size_t maxBytes = 64 * 1024;
};

}  // namespace engine::net
